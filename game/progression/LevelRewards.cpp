#include "game/progression/LevelRewards.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "kit/casual/consumables/ConsumablesManager.h"
#include "kit/utilities/routines/Yielders.h"

const engine::TypeInfo& LevelRewards::typeInfo =
    engine::Reflect<LevelRewards>("LevelRewards")
        .Base<engine::Component>()
        .Field("coinsID", &LevelRewards::coinsID)
        .Field("coinsPerLevel", &LevelRewards::coinsPerLevel)
        .Field("coinsPerLevelNumber", &LevelRewards::coinsPerLevelNumber)
        .Field("experience", &LevelRewards::experience)
        .Field("experiencePerLevel", &LevelRewards::experiencePerLevel)
        .Field("stars", &LevelRewards::stars)
        .Field("starsPerLevel", &LevelRewards::starsPerLevel)
        .Field("starsDisplay", &LevelRewards::starsDisplay)
        .Field("starsCountDuration", &LevelRewards::starsCountDuration)
        .Field("delay", &LevelRewards::delay)
        .Field("coinStartPoint", &LevelRewards::coinStartPoint)
        .Field("coinAnimation", &LevelRewards::coinAnimation)
        .Operation("Grant", &LevelRewards::Grant);

void LevelRewards::Grant(int levelNumber) { StartRoutine(Granting(levelNumber)); }

engine::Routine LevelRewards::Granting(int levelNumber) {
    co_await ZUtilities::Yielders::GetWaitForSeconds(delay);
    VEzidudEdevIro::ConsumablesManager* registry = VEzidudEdevIro::ConsumablesManager::Instance.Get();
    if (registry == nullptr) {
        engine::Log::Error("LevelRewards on '" + GetGameObject()->Name() +
                           "': there is no ConsumablesManager.");
    } else {
        if (engine::RectTransform* start = coinStartPoint.Get()) {
            const engine::Vector3 at = start->Position();
            coinAnimation.ShowingUnitsCustomPosition = engine::Vector2(at.x, at.y);
        }
        registry->AddUnits(coinsID, static_cast<float>(CoinsFor(levelNumber)), &coinAnimation, false, false);
    }
    if (ScriptableFloat* xp = experience.Get()) xp->Add(experiencePerLevel, false);
    GrantStars();
}

void LevelRewards::GrantStars() {
    ScriptableFloat* gained = stars.Get();
    if (gained == nullptr) return;
    ScriptableFloatUIBase* display = starsDisplay.Get();
    // A bar off screen (the panel already closed) cannot count: the rise is then shown at once.
    if (display != nullptr && !display->IsActiveAndEnabled()) display = nullptr;
    // Hidden when a bar counts them: the bar shows the rise (and a rank-up) as it counts.
    gained->Add(starsPerLevel, display != nullptr);
    if (display != nullptr) display->AnimateToCurrentValue(starsCountDuration);
}
