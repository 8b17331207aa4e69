#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/ui/RectTransform.h"
#include "kit/casual/consumables/ConsumableIncreaseAnimationData.h"
#include "values/ScriptableFloat.h"
#include "values/displays/ScriptableFloatUIBase.h"

#include <string>

// What finishing a level earns: coins, through the consumables registry with their gain
// animation on the level-completed panel; experience, fed to the experience links; stars,
// which raise the colony's rank; and the swarm that walked home, which joins the colony's ants
// as far as the colony has room. All are stored at once, so they survive quitting; the panel
// counts them up once it shows.
class LevelRewards : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    std::string coinsID = "coins";
    // Coins for any level, and more for each level number.
    int coinsPerLevel = 20;
    int coinsPerLevelNumber = 5;
    // The value whose rises are experience (the feeder of the experience link).
    engine::Ref<ScriptableFloat> experience;
    float experiencePerLevel = 150.0f;
    // The value whose rises are stars (the experience of the colony's rank link), or none.
    engine::Ref<ScriptableFloat> stars;
    float starsPerLevel = 1.0f;
    // The bar that counts the stars up (through a rank-up, if one happens); none shows them at once.
    engine::Ref<ScriptableFloatUIBase> starsDisplay;
    // Seconds the stars count over.
    float starsCountDuration = 0.8f;
    // The swarm's size (read when the level is completed, before the swarm is reset), and the
    // colony's ants it joins (a capped value: the colony's room), or none.
    engine::Ref<ScriptableFloat> homecomers;
    engine::Ref<ScriptableFloat> colonyAnts;
    // The bar that counts the ants in; none shows them at once.
    engine::Ref<ScriptableFloatUIBase> colonyAntsDisplay;
    float colonyAntsCountDuration = 1.0f;
    // Seconds after the completion before the rewards are granted and counted, so the panel is
    // on screen first.
    float delay = 0.6f;
    // Where the coins pop up; none: the middle of the screen.
    engine::Ref<engine::RectTransform> coinStartPoint;
    VEzidudEdevIro::ConsumableIncreaseAnimationData coinAnimation;

    // Bound to the completion of a level, with its number.
    void Grant(int levelNumber);
    // The coins level `levelNumber` earns.
    int CoinsFor(int levelNumber) const { return coinsPerLevel + coinsPerLevelNumber * levelNumber; }

private:
    engine::Routine Granting(int levelNumber, float homecomersCount);
    // Adds `amount` to `value`; a display on screen counts the rise up over `duration`, else the
    // rise shows at once.
    static void AddCounted(ScriptableFloat* value, float amount, ScriptableFloatUIBase* display,
                           float duration);
};
