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
        .Field("homecomers", &LevelRewards::homecomers)
        .Field("colonyAnts", &LevelRewards::colonyAnts)
        .Field("colonyAntsDisplay", &LevelRewards::colonyAntsDisplay)
        .Field("colonyAntsCountDuration", &LevelRewards::colonyAntsCountDuration)
        .Field("delay", &LevelRewards::delay)
        .Field("coinStartPoint", &LevelRewards::coinStartPoint)
        .Field("coinAnimation", &LevelRewards::coinAnimation)
        .Operation("Grant", &LevelRewards::Grant);

void LevelRewards::Grant(int levelNumber) {
    // Counted now: the swarm forgets its size when it hears of the completion, after this.
    const float arrived = homecomers ? homecomers->GetValue() : 0.0f;
    StartRoutine(Granting(levelNumber, arrived));
}

engine::Routine LevelRewards::Granting(int levelNumber, float homecomersCount) {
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
    // Stars first: a rank they raise makes room for this level's ants.
    AddCounted(stars.Get(), starsPerLevel, starsDisplay.Get(), starsCountDuration);
    if (homecomersCount > 0.0f)
        AddCounted(colonyAnts.Get(), homecomersCount, colonyAntsDisplay.Get(), colonyAntsCountDuration);
}

void LevelRewards::AddCounted(ScriptableFloat* value, float amount, ScriptableFloatUIBase* display,
                              float duration) {
    if (value == nullptr) return;
    // A bar off screen (the panel already closed) cannot count: the rise is then shown at once.
    if (display != nullptr && !display->IsActiveAndEnabled()) display = nullptr;
    // Hidden when a bar counts it: the bar shows the rise (and a rank-up) as it counts.
    value->Add(amount, display != nullptr);
    if (display != nullptr) display->AnimateToCurrentValue(duration);
}
