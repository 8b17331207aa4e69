#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "values/ScriptableFloat.h"
#include "values/displays/ScriptableFloatUIText.h"

#include <vector>

class FloatAnimationCoordinator;
class FloatGainFlights;
class FloatingNumbers;

// The HUD's counts: the follower count, then every resource the level uses, each a slot made
// from `slotTemplate` with its icon and number, laid out left to right in rows under `bar` (as
// many to a row as fit its width). A level lists nothing: the resources are found in its content
// (LevelResources) when the HUD first runs. `resources` puts some first in a chosen order, or
// adds one the level's content does not name.
//
// The gain flights, the animation coordinator and the floating numbers are then told to follow
// the same values, so a gained unit always has a display to land on.
class HudCounts : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<ScriptableFloat> followers;
    // Shown first, in this order; each once.
    std::vector<engine::Ref<ScriptableFloat>> resources;
    // Also show every other resource the level's content uses.
    bool findLevelResources = true;
    // A slot: a template whose root carries the text display (icon, amount).
    engine::Ref<ScriptableFloatUIText> slotTemplate;
    // Where the slots are made, from its upper-left corner.
    engine::Ref<engine::RectTransform> bar;
    // Canvas units between slots, across and down.
    engine::Vector2 spacing{30.0f, 14.0f};
    // Told to follow the shown values; none: this object's.
    engine::Ref<FloatAnimationCoordinator> coordinator;
    // Told to follow the resources (not the followers, whose gains show at once); none: this
    // object's.
    engine::Ref<FloatGainFlights> gainFlights;
    // Told to follow the shown values; none: the first in the scene, if any.
    engine::Ref<FloatingNumbers> floatingNumbers;

    void Start() override;

    // The values shown, the followers first; and their slots, one for one.
    const std::vector<engine::Ref<ScriptableFloat>>& Shown() const { return shown; }
    const std::vector<engine::Ref<ScriptableFloatUIText>>& Slots() const { return slots; }

private:
    void ChooseValues();
    void MakeSlots();
    void PlaceSlot(engine::RectTransform& slot, int index, int perRow) const;
    void TellPartners();
    bool Take(ScriptableFloat* value, const char* where, int index);

    // --- state ---
    std::vector<engine::Ref<ScriptableFloat>> shown;
    std::vector<engine::Ref<ScriptableFloatUIText>> slots;
};
