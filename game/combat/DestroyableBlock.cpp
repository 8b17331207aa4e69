/*
 * Runs a breakable block that the swarm attacks from places round it. A passed area check sends
 * the followers to their places, where FollowerInPlace gives them their target, and sets the
 * leader on the block at once; leaving the area calls them off. Hits go through GotHit, which
 * picks the visible health stage from curHealth. Die can set the swarm following the leader again,
 * and a death that is not trivial is reported with the block's id.
 */
#include "game/combat/DestroyableBlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "game/characters/PlayerMotor.h"
#include "game/combat/AttackFacing.h"
#include "game/combat/CharacterAttacker.h"
#include "game/items/ResourcesCheckArea.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "game/swarm/FollowersPositioner.h"
#include "kit/utilities/audio/SFXPlayer.h"

#include <algorithm>

const engine::TypeInfo& DestroyableBlock::typeInfo =
    engine::Reflect<DestroyableBlock>("DestroyableBlock")
        .Base<Healthy>()
        .Field("lookDirection", &DestroyableBlock::lookDirection)
        .Field("lookTarget", &DestroyableBlock::lookTarget)
        .Field("startFollowingAfterDestruction", &DestroyableBlock::startFollowingAfterDestruction)
        .Field("interactableArea", &DestroyableBlock::interactableArea)
        .Field("healthStages", &DestroyableBlock::healthStages)
        .Field("newStageAudio", &DestroyableBlock::newStageAudio)
        .Hook("OnNewHealthStageReached", &DestroyableBlock::OnNewHealthStageReached)
        .Operation("InitiateAntsAttack", &DestroyableBlock::InitiateAntsAttack)
        .Operation("ReleaseAnts", &DestroyableBlock::ReleaseAnts);

void DestroyableBlock::Start() {
    Healthy::Start();
    // Broken earlier in this level: it is not there any more.
    if (dead) {
        GetGameObject()->SetActive(false);
        // No listeners have been added yet, so a broken block does not react to its area.
        return;
    }
    positioner = GetComponent<FollowersPositioner>();
    if (!positioner)
        engine::Log::Error("DestroyableBlock '" + GetGameObject()->Name() +
                           "' needs a FollowersPositioner on its object to place the swarm.");
    if (PlayerMotor* leader = GetGameObject()->GetRuntime()->FindFirst<PlayerMotor>())
        playerAttacker = leader->GetComponent<CharacterAttacker>();
    if (ResourcesCheckArea* area = interactableArea.Get()) {
        area->OnAreaLeft.AddListener(this, &DestroyableBlock::OnAreaLeft);
        area->OnCheckPassed.AddListener(this, &DestroyableBlock::InitiateAntsAttack);
    }
    // Equal percentages keep the order they were given in.
    std::stable_sort(
        healthStages.begin(), healthStages.end(),
        [](const VisualPercent& a, const VisualPercent& b) { return a.percentage < b.percentage; });
    // The first update sets up the look for the current health, which is not a change in play, so
    // it plays no sound and calls no hook. The list has to be sorted by then, as curHealthStage is
    // an index into it.
    supressNewStageReachedEvent = true;
    UpdateHealthStage();
    supressNewStageReachedEvent = false;
}

void DestroyableBlock::OnDestroy() {
    if (ResourcesCheckArea* area = interactableArea.Get()) {
        area->OnAreaLeft.RemoveListener(this, &DestroyableBlock::OnAreaLeft);
        area->OnCheckPassed.RemoveListener(this, &DestroyableBlock::InitiateAntsAttack);
    }
}

void DestroyableBlock::UpdateHealthStage() {
    if (healthStages.empty()) return;
    // Health above the highest threshold gets the last stage.
    int stage = static_cast<int>(healthStages.size()) - 1;
    for (std::size_t i = 0; i < healthStages.size(); ++i) {
        const float threshold = healthStages[i].percentage * static_cast<float>(maxHealth);
        // Takes the lowest threshold that still covers the health. With maxHealth 8 and
        // percentages 0.25, 0.5 and 1 the thresholds are 2, 4 and 8: health 5 gives stage 2,
        // health 4 stage 1 and health 2 stage 0.
        if (threshold >= static_cast<float>(curHealth)) {
            stage = static_cast<int>(i);
            break;
        }
    }
    // Hits that stay within one stage end here, so sound and hook come once per change.
    if (stage == curHealthStage) return;
    curHealthStage = stage;
    for (std::size_t i = 0; i < healthStages.size(); ++i) {
        if (engine::GameObject* look = healthStages[i].obj.Get())
            look->SetActive(static_cast<int>(i) == stage);
    }
    if (supressNewStageReachedEvent) return;
    if (newStageAudio.Clip.Get() != nullptr) {
        if (ZUtilities::SFXPlayer* player = ZUtilities::SFXPlayer::Instance.Get())
            player->PlayClip(newStageAudio);
    }
    OnNewHealthStageReached.Invoke();
}

void DestroyableBlock::GotHit(int damage) {
    Healthy::GotHit(damage);
    // Follows the base class, so the stage is read from the health it leaves behind.
    UpdateHealthStage();
}

void DestroyableBlock::OnAreaLeft(engine::GameObject* /*leaver*/) { ReleaseAnts(); }

void DestroyableBlock::InitiateAntsAttack() {
    // A broken block takes no more swings (a check area that stays around would start one).
    if (dead) return;
    if (FollowersPositioner* places = positioner.Get()) {
        // With a Ref, a follower that arrives after the block is gone changes nothing.
        const engine::Ref<DestroyableBlock> self(this);
        places->PositionFollowers([self](Follower* follower) {
            if (DestroyableBlock* block = self.Get()) block->FollowerInPlace(follower);
        });
    }
    if (CharacterAttacker* leader = playerAttacker.Get()) leader->SetAttackTarget(this);
}

void DestroyableBlock::FollowerInPlace(Follower* follower) {
    // Followers still on their way when the block breaks find dead set and get no target.
    if (follower == nullptr || dead) return;
    if (CharacterAttacker* attacker = follower->GetComponent<CharacterAttacker>())
        attacker->SetAttackTarget(this);
    AttackFacing::Turn(*follower, lookDirection.Get(), lookTarget.Get(), kTurnSeconds);
}

void DestroyableBlock::ReleaseAnts() {
    if (FollowersPositioner* places = positioner.Get()) places->ReleaseFollowers();
    if (CharacterAttacker* leader = playerAttacker.Get()) leader->StopAttacking();
}

void DestroyableBlock::Die(bool trivial) {
    // Not tied to trivial, unlike the report below: either kind of death sets the swarm following.
    if (startFollowingAfterDestruction) {
        if (EntourageManager* swarm = GetGameObject()->GetRuntime()->FindFirst<EntourageManager>())
            swarm->StartFollowingPlayer();
    }
    Healthy::Die(trivial);
    // Listeners are told after the base class has handled the death.
    if (!trivial) OnBlockDestroyed.Invoke(id);
}
