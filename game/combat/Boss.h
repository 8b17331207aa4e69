#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "game/combat/BossAnalyticsEvent.h"
#include "game/combat/Healthy.h"

namespace engine {
class Transform;
}  // namespace engine

class AutoAttackFollowers;
class Carryable;
class CharacterAttacker;
class Follower;
class FollowersPositioner;
class ResourcesCheckArea;

// An enemy the whole swarm fights at once, and that fights back: while the leader stands in its
// check area (and the check passes) the followers hit it from their places round it, the leader
// hits it too, and it keeps striking random members of the swarm. Leaving the area pauses the
// fight. Beaten, its body is lifted and carried off by the swarm (carryOnceDead), or the swarm
// simply trails the leader again. Needs a FollowersPositioner, an AutoAttackFollowers, a
// CharacterAttacker and a Carryable on its object.
class Boss : public Healthy {
public:
    static const engine::TypeInfo& typeInfo;

    // Seconds a follower takes to turn to the boss once in place.
    static constexpr float kTurnSeconds = 0.5f;

    // --- settings ---
    engine::Ref<engine::Transform> lookDirection;
    engine::Ref<engine::Transform> lookTarget;
    bool carryOnceDead = true;
    engine::Ref<ResourcesCheckArea> interactableArea;

    // Every boss beaten in play, with its id.
    static inline BossAnalyticsEvent OnBossBeaten;

    void Start() override;
    void OnDestroy() override;

    void InitiateAntsAttack();
    void ReleaseAnts();
    void Die(bool trivial) override;

private:
    void FollowerInPlace(Follower* follower);
    void OnAreaLeft(engine::GameObject* leaver);
    void DeactivateArea();

    // --- state ---
    engine::Ref<CharacterAttacker> playerAttacker;
    engine::Ref<FollowersPositioner> positioner;
    engine::Ref<AutoAttackFollowers> autoAttacker;
    engine::Ref<Carryable> carryable;
};
