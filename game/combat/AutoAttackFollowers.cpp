/*
 * Drives an enemy's CharacterAttacker by changing its target. StartAttacking waits out the delay
 * and sets the first target, which gets the attacker ticking; from then on the attacker's own
 * swing starts and target deaths call AttackRandomTarget again. The loop ends when StopAttacking
 * clears the target, since an attacker without one no longer ticks.
 */
#include "game/combat/AutoAttackFollowers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "game/characters/CharacterMotor.h"
#include "game/combat/CharacterAttacker.h"
#include "game/combat/Healthy.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "kit/utilities/routines/CompactCouroutines.h"

const engine::TypeInfo& AutoAttackFollowers::typeInfo =
    engine::Reflect<AutoAttackFollowers>("AutoAttackFollowers")
        .Base<engine::Component>()
        .Field("startAttackDelay", &AutoAttackFollowers::startAttackDelay)
        .Operation("StartAttacking", &AutoAttackFollowers::StartAttacking)
        .Operation("StopAttacking", &AutoAttackFollowers::StopAttacking);

void AutoAttackFollowers::Start() { Prepare(); }

void AutoAttackFollowers::Prepare() {
    // Start and StartAttacking both come here, in either order; a second pass would add the
    // listeners twice.
    if (prepared) return;
    prepared = true;
    entourageManager = GetGameObject()->GetRuntime()->FindFirst<EntourageManager>();
    if (EntourageManager* swarm = entourageManager.Get()) playerHealthy = swarm->GetComponent<Healthy>();
    motor = GetComponent<CharacterMotor>();
    attacker = GetComponent<CharacterAttacker>();
    if (CharacterAttacker* own = attacker.Get()) {
        own->onTargetDeath.AddListener(this, &AutoAttackFollowers::AttackRandomTarget);
        // This hook fires before OnActionMade in the same Tick, so a hit that lands with its start
        // strikes the newly drawn target.
        own->AttackPerformer().OnActionAnimationStart.AddListener(this,
                                                                  &AutoAttackFollowers::AttackRandomTarget);
    } else {
        engine::Log::Error("AutoAttackFollowers on " + GetGameObject()->Name() +
                           " needs a CharacterAttacker on its object to strike with.");
    }
    // Taken before the first LookAtPoint turns the enemy, as StopAttacking turns it back to this
    // direction.
    originalLookDir = GetTransform()->Forward();
}

void AutoAttackFollowers::OnDestroy() {
    if (CharacterAttacker* own = attacker.Get()) {
        own->onTargetDeath.RemoveListener(this, &AutoAttackFollowers::AttackRandomTarget);
        own->AttackPerformer().OnActionAnimationStart.RemoveListener(
            this, &AutoAttackFollowers::AttackRandomTarget);
    }
}

void AutoAttackFollowers::StartAttacking() {
    Prepare();
    // A second start replaces the pending one, so the delay begins again.
    if (!startingAttackEnum.IsNone()) StopRoutine(startingAttackEnum);
    if (!GetGameObject()->ActiveInHierarchy()) return;
    // The lambda holds a Ref, so it does nothing if the component is gone when the delay ends.
    const engine::Ref<AutoAttackFollowers> self(this);
    startingAttackEnum = ZUtilities::CompactCouroutines::StartCompactCoroutine(
        *this, startAttackDelay, 0.0f, nullptr,
        [self] {
            if (AutoAttackFollowers* fighter = self.Get()) fighter->AttackRandomTarget();
        },
        nullptr);
}

void AutoAttackFollowers::AttackRandomTarget() {
    EntourageManager* swarm = entourageManager.Get();
    const int count = swarm != nullptr ? swarm->GetEntourageCount() : 0;
    Healthy* leader = playerHealthy.Get();
    // While count is above 0, even a dead leader does not end the attack.
    if (count == 0 && (leader == nullptr || leader->IsDead())) {
        StopAttacking();
        return;
    }
    Healthy* target = leader;
    if (count > 0) {
        const int pick = engine::Random::Range(0, count);
        const Follower* ant = swarm->GetEntourage()[static_cast<std::size_t>(pick)].Get();
        target = ant != nullptr ? ant->GetComponent<Healthy>() : nullptr;
    }
    // A drawn ant without a Healthy leaves the current target unchanged.
    if (target == nullptr) return;
    if (CharacterMotor* own = motor.Get()) own->LookAtPoint(target->GetTransform(), kFaceTargetSeconds);
    if (CharacterAttacker* own = attacker.Get()) own->SetAttackTarget(target);
}

void AutoAttackFollowers::StopAttacking() {
    if (!startingAttackEnum.IsNone()) StopRoutine(startingAttackEnum);
    startingAttackEnum.Reset();
    if (CharacterAttacker* own = attacker.Get()) own->StopAttacking();
    if (CharacterMotor* own = motor.Get()) own->LookAtDirection(originalLookDir, kTurnBackSeconds);
}
