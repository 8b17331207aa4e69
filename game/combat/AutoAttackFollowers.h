#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"

class CharacterAttacker;
class CharacterMotor;
class EntourageManager;
class Healthy;

// Makes an enemy fight the swarm: once started (after startAttackDelay) it picks a random member
// of the swarm at every swing, so each blow lands on a freshly drawn ant, and the leader once the
// swarm is gone. It stops by itself when nobody is left. Needs a CharacterAttacker and a
// CharacterMotor on its object.
class AutoAttackFollowers : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    static constexpr float kFaceTargetSeconds = 0.25f;
    static constexpr float kTurnBackSeconds = 0.5f;

    // --- settings ---
    // Seconds between StartAttacking and the first target.
    float startAttackDelay = 1.0f;

    void Start() override;
    void OnDestroy() override;

    void StartAttacking();
    void StopAttacking();
    // Chooses the next target: a random follower, or the leader when there is none.
    void AttackRandomTarget();

    bool IsStarting() const { return startingAttackEnum.IsRunning(); }
    engine::Vector3 OriginalLookDir() const { return originalLookDir; }

private:
    void Prepare();

    // --- state ---
    engine::Ref<EntourageManager> entourageManager;
    engine::Ref<Healthy> playerHealthy;
    engine::Ref<CharacterAttacker> attacker;
    engine::Ref<CharacterMotor> motor;
    engine::RoutineHandle startingAttackEnum;
    engine::Vector3 originalLookDir{0.0f, 0.0f, 1.0f};
    bool prepared = false;
};
