#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "ui/visibility/ZUIElementBase.h"

// Owns the level's letterbox bars. One per level scene and not kept across loads: the old
// level's manager is gone before the next level's wakes, which then takes its place.
class CinematicManager : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The live instance; none before one wakes, after its scene unloads and after the runtime
    // shuts down.
    static inline engine::Ref<CinematicManager> Instance;

    // --- settings ---

    // The letterbox bars, usually a UIElementsGroup.
    engine::Ref<ZUIElementBase> cinematicBars;

    // Shows the bars, at once if `immediate`, else with their animation.
    void BeginCinematic(bool immediate);
    // Hides them the same way.
    void EndCinematic(bool immediate);

    void Awake() override;

private:
    void ChangeBars(bool visible, bool immediate);

    // A second instance: its object is going, and it does nothing meanwhile.
    bool duplicate_ = false;
};
