/*
 * Connects an ActionPerformer to one target's health. Update ticks the performer while there is a
 * target and the motor is not carrying; the performer's hooks call back into OnSwingStart, which
 * can face the target, and OnHit, which damages it. SetAttackTarget also listens for the target's
 * death, so OnTargetDied can drop it and tell the callback and listeners, who may choose the next
 * one.
 */
#include "game/combat/CharacterAttacker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotations.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Reflect.h"
#include "game/characters/CharacterMotor.h"
#include "game/combat/Healthy.h"

using engine::Vector3;

const engine::TypeInfo& CharacterAttacker::typeInfo =
    engine::Reflect<CharacterAttacker>("CharacterAttacker")
        .Base<engine::Component>()
        .Field("attackPerformer", &CharacterAttacker::attackPerformer)
        .Field("damage", &CharacterAttacker::damage)
        .Field("lookTowardsTarget", &CharacterAttacker::lookTowardsTarget)
        .Hook("onHitDelivered", &CharacterAttacker::onHitDelivered)
        .Hook("onTargetDeath", &CharacterAttacker::onTargetDeath)
        .Operation("Atack", &CharacterAttacker::Atack)
        .Operation("StopAttacking", &CharacterAttacker::StopAttacking)
        .Operation("SetAttackCooldown", &CharacterAttacker::SetAttackCooldown);

void CharacterAttacker::Awake() {
    motor = GetComponent<CharacterMotor>();
    myHealthy = GetComponent<Healthy>();
    if (!motor)
        engine::Log::Error("CharacterAttacker on " + GetGameObject()->Name() +
                           " needs a CharacterMotor on its object.");
    if (Healthy* own = myHealthy.Get()) own->OnDeath.AddListener(this, &CharacterAttacker::OnOwnDeath);
    attackPerformer.OnActionAnimationStart.AddListener(this, &CharacterAttacker::OnSwingStart);
    attackPerformer.OnActionMade.AddListener(this, &CharacterAttacker::OnHit);
}

void CharacterAttacker::Update() {
    if (!target) return;
    const CharacterMotor* own = motor.Get();
    // Skipping Tick leaves nextActionTime alone, so a cooldown that runs out while the ant carries
    // lets it swing at once afterwards.
    if (own != nullptr && own->IsCarrying()) return;
    attackPerformer.Tick();
}

void CharacterAttacker::SetAttackTarget(Healthy* t, engine::Callback<> onDeath) {
    if (t == nullptr) {
        // Keeping the old target without watching its death would swing at it forever.
        StopAttacking();
        return;
    }
    // The old target's later death would otherwise drop the new one. Setting the same target again
    // also leaves one listener, not two.
    if (Healthy* old = target.Get()) old->OnDeath.RemoveListener(this, &CharacterAttacker::OnTargetDied);
    target = t;
    onTargetDeathCB = std::move(onDeath);
    t->OnDeath.AddListener(this, &CharacterAttacker::OnTargetDied);
    if (!t->IsDead()) return;
    // A dead Healthy never dies again, so waiting for its death would never end the attack.
    if (droppingDeadTarget) {
        // A listener of onTargetDeath chose a dead target again: stop here rather than loop.
        engine::Log::Error("CharacterAttacker on " + GetGameObject()->Name() + ": target " + t->Name() +
                           " is already dead; attack stopped.");
        StopAttacking();
        return;
    }
    // The flag is up just while the dead target is reported. If a listener answers with a living
    // target, the nested call returns above and the attack goes on; with another dead one it
    // stops.
    droppingDeadTarget = true;
    OnTargetDied();
    droppingDeadTarget = false;
}

void CharacterAttacker::StopAttacking() {
    if (Healthy* old = target.Get()) old->OnDeath.RemoveListener(this, &CharacterAttacker::OnTargetDied);
    target.Reset();
    onTargetDeathCB = nullptr;
}

void CharacterAttacker::Atack() { attackPerformer.OnActionMade.Invoke(); }

void CharacterAttacker::SetAttackCooldown(float cooldown) { attackPerformer.SetCooldown(cooldown); }

void CharacterAttacker::OnSwingStart() {
    if (!lookTowardsTarget) return;
    const Healthy* t = target.Get();
    if (t == nullptr) return;
    engine::Transform* own = GetTransform();
    const Vector3 to = t->GetTransform()->Position() - own->Position();
    // An offset of (3, 4, 0) becomes (1, 0, 0): the height is dropped so the turn stays level.
    const Vector3 flat = engine::Vectors::Normalize(Vector3(to.x, 0.0f, to.z));
    if (flat == Vector3(0.0f)) return;  // right above or below: nothing to face
    own->SetRotation(engine::Rotations::LookRotation(flat, Vector3(0.0f, 1.0f, 0.0f)));
}

void CharacterAttacker::OnHit() {
    Healthy* t = target.Get();
    // The target may have been dropped between the swing's start and its hit; the swing then hits
    // nothing.
    if (t == nullptr) return;
    t->TakeDamage(damage);
    onHitDelivered.Invoke();
}

void CharacterAttacker::OnTargetDied() {
    // Dropped before the callback runs, so a callback that sets the next target keeps it.
    const engine::Callback<> callback = onTargetDeathCB;
    // This clears onTargetDeathCB, so the callback has to be copied out first.
    StopAttacking();
    callback();
    onTargetDeath.Invoke();
}

void CharacterAttacker::OnOwnDeath() {
    StopAttacking();
    // Nothing here enables the component again, so a target set later draws no swings.
    SetEnabled(false);
}
