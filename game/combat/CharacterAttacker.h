#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "game/combat/ActionPerformer.h"

class CharacterMotor;
class Healthy;

// Strikes one target Healthy at the rhythm of its attack performer, `damage` per hit. The rhythm
// pauses while the ant's motor carries and resumes where it was. It drops a target that dies
// (then onTargetDeath, from which a listener may pick the next one) and stops for good when its
// own Healthy dies. Needs a CharacterMotor on the same object.
class CharacterAttacker : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    ActionPerformer attackPerformer;
    // Health taken by one hit.
    int damage = 1;
    // Turn (level, at once) to face the target when a swing starts.
    bool lookTowardsTarget = false;

    // --- hooks ---

    // After each hit has landed on the target.
    engine::Event<> onHitDelivered;
    // After the current target died and was dropped.
    engine::Event<> onTargetDeath;

    ActionPerformer& AttackPerformer() { return attackPerformer; }

    // Attacks `t` from now on; `onDeath` is called once if it dies while still the target. None
    // stops attacking. A target that is already dead counts as dying now.
    void SetAttackTarget(Healthy* t, engine::Callback<> onDeath = {});
    void StopAttacking();
    // The hit lands now (an animation event, when the performer waits for one).
    void Atack();
    void SetAttackCooldown(float cooldown);
    float GetAttackCooldown() const { return attackPerformer.Cooldown; }
    Healthy* GetAttackTarget() const { return target.Get(); }

    void Awake() override;
    void Update() override;

private:
    void OnSwingStart();
    void OnHit();
    void OnTargetDied();
    void OnOwnDeath();

    // --- state ---
    engine::Ref<CharacterMotor> motor;
    engine::Ref<Healthy> myHealthy;
    engine::Ref<Healthy> target;
    engine::Callback<> onTargetDeathCB;
    bool droppingDeadTarget = false;
};
