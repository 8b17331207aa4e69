#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
class Animator;
}

class CharacterAttacker;
class CharacterMotor;
class Healthy;
class Shredder;

// Drives an ant's animation controller from the components beside it: the motor's speed and
// direction every frame, and triggers for spawning, entering the colony, attacks, shredding, hits
// and death. Attack and shredding animations play faster as their cooldowns shorten.
class CharacterAnimator : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // The ant's controller; the Animator on this object when left empty.
    engine::Ref<engine::Animator> animator;
    // Shredding animation speed at a shredding cooldown of 1 s.
    float shredAnimSpeedWheenCooldownIsOne = 1.5f;
    // Attack animation speed at an attack cooldown of 1 s.
    float hitAnimSpeedWheenCooldownIsOne = 1.5f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSpawn();
    void OnEnterColony();
    void OnAttackStart();
    void RefreshHitSpeed();
    void OnShredStart();
    void RefreshShredSpeed();
    void OnGotHit();
    void OnDeathAnimation();
    void OnImmediateDeathAnimation();
    void ClearActionTriggers();
    void Listen(bool listen);

    engine::Ref<CharacterMotor> characterMotor;
    engine::Ref<CharacterAttacker> attacker;
    engine::Ref<Shredder> shredder;
    engine::Ref<Healthy> healthy;
};
