/*
 * Turns two kinds of defeat into one OnLevelLost: the leader's death, heard through an event, and
 * the swarm's extinction, polled in Update. Both paths end in Lose, and the `lost` flag lets just
 * the first through. For a final loss Lose only gathers what has to be erased; OnDestroy does the
 * erasing when the component goes.
 */
#include "app/LevelLossWatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/characters/PlayerMotor.h"
#include "game/combat/Healthy.h"
#include "game/items/Carryable.h"
#include "game/items/Inventory.h"
#include "game/items/ResourcesConsumptionArea.h"
#include "game/swarm/ColonyEnterance.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/FollowersSpawner.h"
#include "game/swarm/PickableFollower.h"
#include "values/ScriptableFloat.h"

#include <algorithm>

const engine::TypeInfo& LevelLossWatch::typeInfo = engine::Reflect<LevelLossWatch>("LevelLossWatch")
                                                       .Base<engine::Component>()
                                                       .Hook("OnLevelLost", &LevelLossWatch::OnLevelLost);

// A partner that is not found leaves its Ref empty: without a swarm Update does nothing, and
// without a leader's health only extinction can lose the level.
void LevelLossWatch::Start() {
    engine::Runtime* runtime = GetGameObject()->GetRuntime();
    swarm = runtime->FindFirst<EntourageManager>();
    entrance = runtime->FindFirst<ColonyEnterance>();
    if (PlayerMotor* leader = runtime->FindFirst<PlayerMotor>())
        leaderHealth = leader->GetComponent<Healthy>();
    if (Healthy* health = leaderHealth.Get()) {
        health->OnDeath.AddListener(this, &LevelLossWatch::LeaderDied);
        // A death before the listener was attached would go unheard, so the state is checked as
        // well.
        if (health->IsDead()) LeaderDied();
    }
}

void LevelLossWatch::OnDestroy() {
    if (Healthy* health = leaderHealth.Get())
        health->OnDeath.RemoveListener(this, &LevelLossWatch::LeaderDied);
    if (lostForGood) ForgetLevelProgress();
}

void LevelLossWatch::Update() {
    const EntourageManager* ants = swarm.Get();
    if (lost || ants == nullptr) return;
    // While followers are left the frame ends here, so the scene searches below run only for an
    // empty swarm.
    if (ants->GetEntourageCount() > 0) {
        hadFollowers = true;
        return;
    }
    // Only a swarm that had ants and lost them can die out; a level may start without one.
    if (!hadFollowers || !LeaderAlive() || AntsCanStillJoin() || !GoalNeedsTheSwarm()) return;
    Lose(true);
}

// The first loss decides the kind: a leader who dies after the swarm died out does not turn the
// final loss into one that keeps its progress.
void LevelLossWatch::LeaderDied() {
    if (!lost) Lose(false);
}

// A leader without health counts as alive, so the swarm can still be judged.
bool LevelLossWatch::LeaderAlive() const {
    const Healthy* health = leaderHealth.Get();
    return health == nullptr || !health->IsDead();
}

bool LevelLossWatch::AntsCanStillJoin() const {
    const engine::Runtime* runtime = GetGameObject()->GetRuntime();
    for (const PickableFollower* lying : runtime->FindAll<PickableFollower>()) {
        if (!lying->IsPicked()) return true;
    }
    // Without a spawner the areas do not matter; with one, a single unfinished area among several
    // is enough to keep hope.
    if (runtime->FindFirst<FollowersSpawner>() == nullptr) return false;
    const auto areas = runtime->FindAll<ResourcesConsumptionArea>();
    return std::any_of(areas.begin(), areas.end(),
                       [](const ResourcesConsumptionArea* area) { return !area->IsDone(); });
}

// Returns true at the first unmet requirement that only ants can meet. With no entrance, or with
// the goal met, an empty swarm is no loss.
bool LevelLossWatch::GoalNeedsTheSwarm() const {
    const ColonyEnterance* goal = entrance.Get();
    if (goal == nullptr || goal->RequirementsAchieved()) return false;
    const ScriptableFloat* count = swarm ? swarm->entourageCount.Get() : nullptr;
    const auto loads = GetGameObject()->GetRuntime()->FindAll<Carryable>();
    for (const FloatChange& requirement : goal->GetRequirements()) {
        if (requirement.IsAffordable()) continue;
        const ScriptableFloat* value = requirement.GetFloat().Get();
        // This skip also keeps a missing value from matching a null `count` on the next line.
        if (value == nullptr) continue;
        // Values are compared by identity: the requirement must point at the very object that
        // holds the follower count.
        if (value == count) return true;
        const bool carriedIn = std::any_of(loads.begin(), loads.end(), [value](const Carryable* load) {
            return !load->IsCarried() && load->GetResource() == value;
        });
        if (carriedIn) return true;
    }
    return false;
}

void LevelLossWatch::Lose(bool forGood) {
    // The flags are set before OnLevelLost is raised, so listeners already read the right state
    // and cannot cause a second loss.
    lost = true;
    lostForGood = forGood;
    if (forGood) {
        // Key prefix and values are taken now, because the swarm and its inventory may be gone
        // when OnDestroy runs.
        levelKeyPrefix = LevelContext::LevelKeyPrefix();
        if (EntourageManager* ants = swarm.Get()) {
            progressValues.push_back(ants->entourageCount);
            if (const Inventory* inventory = ants->GetInventory()) {
                for (const engine::Ref<ScriptableFloat>& held : inventory->GetCarriedItems())
                    progressValues.push_back(held);
            }
        }
        engine::Log::Info("The swarm is gone and no ant can join it any more: level " +
                          std::to_string(LevelContext::CurrentLevelNumber()) + " is lost and starts over.");
    } else {
        engine::Log::Info("The leader is dead: level " + std::to_string(LevelContext::CurrentLevelNumber()) +
                          " is lost.");
    }
    OnLevelLost.Invoke();
}

// Call only after Lose(true) has filled levelKeyPrefix: every key starts with an empty prefix, so
// the whole store would be deleted.
void LevelLossWatch::ForgetLevelProgress() const {
    for (const engine::Ref<ScriptableFloat>& value : progressValues) {
        if (value) value->Set(0.0f, true);
    }
    // Keys are gathered first and deleted afterwards, so the store does not change while its
    // entries are walked.
    std::vector<std::string> keys;
    for (const auto& [key, value] : engine::Settings::Current().All()) {
        if (key.starts_with(levelKeyPrefix)) keys.push_back(key);
    }
    for (const std::string& key : keys) engine::Settings::DeleteKey(key);
}
