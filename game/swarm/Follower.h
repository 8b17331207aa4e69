#pragma once

#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "game/characters/CharacterMotor.h"
#include "game/swarm/FollowerState.h"

#include <cstddef>
#include <cstdint>

class CharacterAttacker;
class EntourageManager;

// The motor of one follower ant: every frame it steers towards its target point, its slot in the
// formation or a point it was sent to, at full speed beyond 1 unit and slowing inside it. A
// following ant that strays too far is put back on its slot; a sent ant reports its arrival once.
class Follower : public CharacterMotor {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // Horizontal distance from the slot beyond which a following ant is put back on it.
    float strayingDisance = 12.0f;

    // Horizontal distance within which a sent ant has arrived.
    static constexpr float kArrivalDistance = 0.25f;

    // targetPosition = pos; with `immediate` the ant is also moved there at once.
    void SetTargetPosition(engine::Vector3 pos, bool immediate) {
        running_->targetPosition = pos;
        if (immediate) MoveTo(pos);
    }
    // Sends the ant to `pos`; `onReachedPos` is called once when it gets there. Ignored while the
    // ant carries.
    void GoToPosition(engine::Vector3 pos, engine::Callback<> onReachedPos);
    // Also stops the ant's attack, if it has a target.
    void ChangeState(FollowerState newState);
    // Distance (all three axes) from the ant to its target.
    float GetDistanceFromTarget() const;

    // Gives up the point the ant was sent to without calling its arrival: the ant stands still.
    // Returns whether an arrival was still pending.
    bool AbandonDestination();

    FollowerState GetState() const { return running_->currentState; }
    engine::Vector3 GetTargetPosition() const { return running_->targetPosition; }
    CharacterAttacker* GetAttacker() const;

    // The swarm this ant belongs to, if any; told when the ant is destroyed.
    void SetManager(EntourageManager* swarm) { running_->manager = swarm; }
    EntourageManager* GetManager() const { return running_->manager.Get(); }
    // Where the ant is kept in its swarm's list, so that it leaves without being looked for.
    void SetSwarmPlace(std::size_t place) { running_->swarmPlace = static_cast<std::uint32_t>(place); }
    std::size_t SwarmPlace() const { return running_->swarmPlace; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Arrive();
    void MoveTo(engine::Vector3 pos);

    // --- state ---
    // A copy belongs to no swarm and has nowhere to go yet.
    struct Running {
        FollowerState currentState = FollowerState::Idle;
        engine::Vector3 targetPosition{0.0f};
        engine::Callback<> onReachedPosition;
        engine::Ref<CharacterAttacker> attacker;
        engine::Ref<EntourageManager> manager;
        std::uint32_t swarmPlace = 0;
    };
    engine::NotCopied<Running> running_;
};
