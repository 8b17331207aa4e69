#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "game/combat/BlockAnalyticsEvent.h"
#include "game/combat/Healthy.h"
#include "game/combat/VisualPercent.h"
#include "kit/utilities/audio/SFXAudioClip.h"

#include <vector>

namespace engine {
class Transform;
}  // namespace engine

class CharacterAttacker;
class Follower;
class FollowersPositioner;
class ResourcesCheckArea;

// An obstacle the swarm breaks down together. When the leader stands in its check area and the
// check passes, the followers take their places round the block (its FollowersPositioner) and hit
// it, and the leader hits it too; leaving the area calls them back. Its look changes in stages as
// its health falls, and a block broken earlier in the level is gone when the level loads again.
class DestroyableBlock : public Healthy {
public:
    static const engine::TypeInfo& typeInfo;

    // Seconds a follower takes to turn to the block once in place.
    static constexpr float kTurnSeconds = 0.5f;

    // --- settings ---
    // Followers in place face its forward direction; when unset, see lookTarget.
    engine::Ref<engine::Transform> lookDirection;
    // Followers in place face this point when lookDirection is unset.
    engine::Ref<engine::Transform> lookTarget;
    // On death the swarm trails the leader again.
    bool startFollowingAfterDestruction = true;
    // The area whose check starts the attack.
    engine::Ref<ResourcesCheckArea> interactableArea;
    // Looks by health; sorted by percentage at start-up.
    std::vector<VisualPercent> healthStages;
    // Played when a new stage shows during play.
    ZUtilities::SFXAudioClip newStageAudio;

    // --- hooks ---
    engine::Event<> OnNewHealthStageReached;

    // Every block destroyed in play, with its id.
    static inline BlockAnalyticsEvent OnBlockDestroyed;

    void Start() override;
    void OnDestroy() override;

    // The swarm takes its places round the block and the leader starts hitting it.
    void InitiateAntsAttack();
    // The swarm trails the leader again and the leader stops hitting.
    void ReleaseAnts();

    void GotHit(int damage) override;
    void Die(bool trivial) override;

    int CurrentHealthStage() const { return curHealthStage; }

private:
    void UpdateHealthStage();
    void FollowerInPlace(Follower* follower);
    void OnAreaLeft(engine::GameObject* leaver);

    // --- state ---
    engine::Ref<FollowersPositioner> positioner;
    engine::Ref<CharacterAttacker> playerAttacker;
    int curHealthStage = -1;
    bool supressNewStageReachedEvent = false;
};
