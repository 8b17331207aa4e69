/*
 * Turns what a character's motor, shredder, attacker and health do into parameters and triggers of
 * its Animator. Awake finds these components on the same object and binds to their events. From
 * then on action, hit and death events set triggers, cooldown changes recompute the clip speeds,
 * and Update copies the movement values. Each source is optional: when one is absent, the part
 * that depends on it is skipped.
 */
#include "game/characters/CharacterAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "game/characters/CharacterMotor.h"
#include "game/combat/CharacterAttacker.h"
#include "game/combat/Healthy.h"
#include "game/combat/Shredder.h"

const engine::TypeInfo& CharacterAnimator::typeInfo =
    engine::Reflect<CharacterAnimator>("CharacterAnimator")
        .Base<engine::Component>()
        .Field("animator", &CharacterAnimator::animator)
        .Field("shredAnimSpeedWheenCooldownIsOne", &CharacterAnimator::shredAnimSpeedWheenCooldownIsOne)
        .Field("hitAnimSpeedWheenCooldownIsOne", &CharacterAnimator::hitAnimSpeedWheenCooldownIsOne);

void CharacterAnimator::Awake() {
    // An animator already set in the field is kept; only an empty field falls back to the one on
    // this object.
    if (!animator) animator = GetComponent<engine::Animator>();
    characterMotor = GetComponent<CharacterMotor>();
    attacker = GetComponent<CharacterAttacker>();
    shredder = GetComponent<Shredder>();
    healthy = GetComponent<Healthy>();
    // Has to follow the lookups above, because Listen passes over references that are still empty.
    Listen(true);
    // The cooldown events tell only of changes, so the starting speeds are worked out here.
    RefreshShredSpeed();
    RefreshHitSpeed();
}

// Recomputes both speeds from the present cooldowns at each enabling, without relying on a change
// event having arrived.
void CharacterAnimator::OnEnable() {
    RefreshShredSpeed();
    RefreshHitSpeed();
}

void CharacterAnimator::OnDestroy() { Listen(false); }

// Adds or removes the whole set of listeners, so Awake and OnDestroy share one list of pairs. A
// listener added in one branch needs its removal in the other, or the event would keep an entry
// for a destroyed component. A source whose reference is empty is skipped in both directions.
void CharacterAnimator::Listen(bool listen) {
    if (CharacterMotor* motor = characterMotor.Get()) {
        if (listen) {
            motor->OnSpawn.AddListener(this, &CharacterAnimator::OnSpawn);
            motor->OnEnterColony.AddListener(this, &CharacterAnimator::OnEnterColony);
        } else {
            motor->OnSpawn.RemoveListener(this, &CharacterAnimator::OnSpawn);
            motor->OnEnterColony.RemoveListener(this, &CharacterAnimator::OnEnterColony);
        }
    }
    if (Shredder* teeth = shredder.Get()) {
        // Shredding and attacking each have their own ActionPerformer, so the same two events lead
        // to different handlers here and in the attacker's block below.
        ActionPerformer& performer = teeth->ShredPerformer();
        if (listen) {
            performer.OnActionAnimationStart.AddListener(this, &CharacterAnimator::OnShredStart);
            performer.OnCooldownChanged.AddListener(this, &CharacterAnimator::RefreshShredSpeed);
        } else {
            performer.OnActionAnimationStart.RemoveListener(this, &CharacterAnimator::OnShredStart);
            performer.OnCooldownChanged.RemoveListener(this, &CharacterAnimator::RefreshShredSpeed);
        }
    }
    if (CharacterAttacker* attack = attacker.Get()) {
        ActionPerformer& performer = attack->AttackPerformer();
        if (listen) {
            performer.OnActionAnimationStart.AddListener(this, &CharacterAnimator::OnAttackStart);
            performer.OnCooldownChanged.AddListener(this, &CharacterAnimator::RefreshHitSpeed);
        } else {
            performer.OnActionAnimationStart.RemoveListener(this, &CharacterAnimator::OnAttackStart);
            performer.OnCooldownChanged.RemoveListener(this, &CharacterAnimator::RefreshHitSpeed);
        }
    }
    if (Healthy* health = healthy.Get()) {
        if (listen) {
            health->OnHit.AddListener(this, &CharacterAnimator::OnGotHit);
            health->OnDeathAnimation.AddListener(this, &CharacterAnimator::OnDeathAnimation);
            health->OnImmediateDeathAnimation.AddListener(this,
                                                          &CharacterAnimator::OnImmediateDeathAnimation);
        } else {
            health->OnHit.RemoveListener(this, &CharacterAnimator::OnGotHit);
            health->OnDeathAnimation.RemoveListener(this, &CharacterAnimator::OnDeathAnimation);
            health->OnImmediateDeathAnimation.RemoveListener(this,
                                                             &CharacterAnimator::OnImmediateDeathAnimation);
        }
    }
}

// Movement is polled each frame, unlike the actions, which arrive as events. Both values come from
// the motor, so without one neither parameter is written.
void CharacterAnimator::Update() {
    engine::Animator* controller = animator.Get();
    CharacterMotor* motor = characterMotor.Get();
    if (controller == nullptr || motor == nullptr) return;
    controller->SetFloat("MovementSpeed", motor->GetCurrentNormalizedSpeed());
    controller->SetFloat("MovementDirectionAngle", motor->GetDirectionAngle());
}

namespace {

// A cooldown of 0 would ask for an endless speed; the clip then plays as fast as at 1 ms.
float SpeedFor(float cooldown, float speedAtOneSecond) {
    // Speed is inversely proportional to the cooldown: with 1.5 at one second, a cooldown of 0.5
    // gives 3. Cooldowns of 0.001 or less, negative ones included, count as 0.001, so 1.5 can
    // reach 1500 at most.
    const float seconds = cooldown > 0.001f ? cooldown : 0.001f;
    return speedAtOneSecond / seconds;
}

}  // namespace

// Runs from Awake, from OnEnable and at each change of the attacker's cooldown. Without an
// attacker, HitSpeed is left as it is.
void CharacterAnimator::RefreshHitSpeed() {
    engine::Animator* controller = animator.Get();
    CharacterAttacker* attack = attacker.Get();
    if (controller == nullptr || attack == nullptr) return;
    controller->SetFloat("HitSpeed", SpeedFor(attack->GetAttackCooldown(), hitAnimSpeedWheenCooldownIsOne));
}

void CharacterAnimator::RefreshShredSpeed() {
    engine::Animator* controller = animator.Get();
    Shredder* teeth = shredder.Get();
    if (controller == nullptr || teeth == nullptr) return;
    controller->SetFloat("ShredSpeed", SpeedFor(teeth->GetShredCooldown(), shredAnimSpeedWheenCooldownIsOne));
}

void CharacterAnimator::OnShredStart() {
    if (engine::Animator* controller = animator.Get()) controller->SetTrigger("Shred");
}

void CharacterAnimator::OnSpawn() {
    if (engine::Animator* controller = animator.Get()) controller->SetTrigger("Spawn");
}

void CharacterAnimator::OnEnterColony() {
    if (engine::Animator* controller = animator.Get()) controller->SetTrigger("EnterColony");
}

// "Hit" is the character striking; being struck sets "GotHit" in OnGotHit.
void CharacterAnimator::OnAttackStart() {
    if (engine::Animator* controller = animator.Get()) controller->SetTrigger("Hit");
}

void CharacterAnimator::OnGotHit() {
    if (engine::Animator* controller = animator.Get()) controller->SetTrigger("GotHit");
}

// Withdraws action triggers that may still be pending, so an action asked for just before death
// does not compete with the death animation. A new action trigger belongs in this list too;
// "GotHit" is not in it and stays as it was.
void CharacterAnimator::ClearActionTriggers() {
    engine::Animator* controller = animator.Get();
    if (controller == nullptr) return;
    static const char* const kActionTriggers[] = {"Shred", "Hit", "Spawn", "EnterColony"};
    for (const char* trigger : kActionTriggers) controller->ResetTrigger(trigger);
}

// The actions are withdrawn first, then the death is requested, so none of the listed triggers is
// left beside "Die".
void CharacterAnimator::OnDeathAnimation() {
    ClearActionTriggers();
    if (engine::Animator* controller = animator.Get()) controller->SetTrigger("Die");
}

// Follows the same order as OnDeathAnimation and differs only in the trigger, which lets the
// animator tell the two deaths apart.
void CharacterAnimator::OnImmediateDeathAnimation() {
    ClearActionTriggers();
    if (engine::Animator* controller = animator.Get()) controller->SetTrigger("DieImmediate");
}
