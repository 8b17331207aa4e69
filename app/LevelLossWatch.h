#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

#include <string>
#include <vector>

class ColonyEnterance;
class EntourageManager;
class Healthy;
class ScriptableFloat;

// Tells, once, that the level being played is lost: when the leader dies, or when the swarm has
// died out for good while the level still needs it. Content binds OnLevelLost to the game
// manager's LevelFailed, which shows the level-failed panel.
//
// The swarm has died out for good when its last follower is dead and no ant can join it again: no
// lying ant is left to pick up, and no consumption area that can still level up stands in a level
// with a spawner (its next levels may hatch ants). The level still needs the swarm while its goal
// is unmet and asks for what a leader alone cannot bring: ants, or a load the swarm must carry (a
// carryable not carried yet, a beetle beaten or not among them).
//
// That loss is final: Retry would only bring back a level that cannot be finished, so the level's
// stored progress (its "<level>_" keys, the follower count and the resources held) is forgotten
// when its scene goes, and it starts from its beginning again. After the leader's death the
// progress stays and Retry goes on from where the level stood.
class LevelLossWatch : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- hooks ---
    engine::Event<> OnLevelLost;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsLost() const { return lost; }
    // Lost because the swarm died out for good: the level's progress goes with the scene.
    bool IsLostForGood() const { return lostForGood; }

private:
    void LeaderDied();
    bool LeaderAlive() const;
    bool AntsCanStillJoin() const;
    bool GoalNeedsTheSwarm() const;
    void Lose(bool forGood);
    void ForgetLevelProgress() const;

    // --- state ---
    engine::Ref<EntourageManager> swarm;
    engine::Ref<Healthy> leaderHealth;
    engine::Ref<ColonyEnterance> entrance;
    bool hadFollowers = false;
    bool lost = false;
    bool lostForGood = false;
    // Taken when the level is lost for good, for the scene's end.
    std::string levelKeyPrefix;
    std::vector<engine::Ref<ScriptableFloat>> progressValues;
};
