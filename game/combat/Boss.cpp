/*
 * Connects a boss's check area to the fight. A passed check runs InitiateAntsAttack, which sends
 * the followers to their places, starts the boss's own attacks and points the leader's attacker at
 * it; leaving the area runs ReleaseAnts, which calls off all three. Followers join through
 * FollowerInPlace as the positioner reports them. Die ends the fight, hands the swarm its next
 * task and lets Healthy finish the death.
 */
#include "game/combat/Boss.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "game/characters/PlayerMotor.h"
#include "game/combat/AttackFacing.h"
#include "game/combat/AutoAttackFollowers.h"
#include "game/combat/CharacterAttacker.h"
#include "game/items/Carryable.h"
#include "game/items/ResourcesCheckArea.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "game/swarm/FollowersPositioner.h"

const engine::TypeInfo& Boss::typeInfo = engine::Reflect<Boss>("Boss")
                                             .Base<Healthy>()
                                             .Field("lookDirection", &Boss::lookDirection)
                                             .Field("lookTarget", &Boss::lookTarget)
                                             .Field("carryOnceDead", &Boss::carryOnceDead)
                                             .Field("interactableArea", &Boss::interactableArea)
                                             .Operation("InitiateAntsAttack", &Boss::InitiateAntsAttack)
                                             .Operation("ReleaseAnts", &Boss::ReleaseAnts);

void Boss::Start() {
    // Runs first because dead is read right after it and may already be set by then.
    Healthy::Start();
    // Beaten earlier in this level: the body stays, the fight is gone.
    if (dead) {
        DeactivateArea();
        return;
    }
    positioner = GetComponent<FollowersPositioner>();
    autoAttacker = GetComponent<AutoAttackFollowers>();
    carryable = GetComponent<Carryable>();
    // A missing component is reported here and its step is skipped later, as the uses below test
    // for null.
    if (!positioner || !autoAttacker)
        engine::Log::Error("Boss '" + GetGameObject()->Name() +
                           "' needs a FollowersPositioner and an AutoAttackFollowers on its object.");
    if (PlayerMotor* leader = GetGameObject()->GetRuntime()->FindFirst<PlayerMotor>())
        playerAttacker = leader->GetComponent<CharacterAttacker>();
    if (ResourcesCheckArea* area = interactableArea.Get()) {
        area->OnAreaLeft.AddListener(this, &Boss::OnAreaLeft);
        area->OnCheckPassed.AddListener(this, &Boss::InitiateAntsAttack);
    }
}

void Boss::OnDestroy() {
    if (ResourcesCheckArea* area = interactableArea.Get()) {
        // Matches the AddListener calls in Start, so the area keeps no callback to a destroyed
        // boss.
        area->OnAreaLeft.RemoveListener(this, &Boss::OnAreaLeft);
        area->OnCheckPassed.RemoveListener(this, &Boss::InitiateAntsAttack);
    }
}

void Boss::OnAreaLeft(engine::GameObject* /*leaver*/) { ReleaseAnts(); }

void Boss::InitiateAntsAttack() {
    // A beaten boss is not fought again.
    if (dead) return;
    if (FollowersPositioner* places = positioner.Get()) {
        // The Ref lets the callback notice that the boss is gone by the time a follower arrives.
        const engine::Ref<Boss> self(this);
        places->PositionFollowers([self](Follower* follower) {
            if (Boss* boss = self.Get()) boss->FollowerInPlace(follower);
        });
    }
    if (AutoAttackFollowers* fightBack = autoAttacker.Get()) fightBack->StartAttacking();
    // The leader is set on the boss at once, without waiting for a place as the followers do.
    if (CharacterAttacker* leader = playerAttacker.Get()) leader->SetAttackTarget(this);
}

void Boss::FollowerInPlace(Follower* follower) {
    // A follower may still arrive after the boss has died and must not be given a dead target.
    if (follower == nullptr || dead) return;
    if (CharacterAttacker* attacker = follower->GetComponent<CharacterAttacker>())
        attacker->SetAttackTarget(this);
    AttackFacing::Turn(*follower, lookDirection.Get(), lookTarget.Get(), kTurnSeconds);
}

void Boss::ReleaseAnts() {
    if (FollowersPositioner* places = positioner.Get()) places->ReleaseFollowers();
    if (AutoAttackFollowers* fightBack = autoAttacker.Get()) fightBack->StopAttacking();
    if (CharacterAttacker* leader = playerAttacker.Get()) leader->StopAttacking();
}

void Boss::DeactivateArea() {
    if (ResourcesCheckArea* area = interactableArea.Get()) area->GetGameObject()->SetActive(false);
}

void Boss::Die(bool trivial) {
    // A trivial death skips the carrying, the following and the report to OnBossBeaten; the area
    // is switched off in both cases.
    if (!trivial) {
        // The fight is over: the boss stops striking before its body is lifted.
        if (AutoAttackFollowers* fightBack = autoAttacker.Get()) fightBack->StopAttacking();
        Carryable* body = carryable.Get();
        if (carryOnceDead && body != nullptr) {
            body->Carry(body->amount, false);
        } else if (EntourageManager* swarm = GetGameObject()->GetRuntime()->FindFirst<EntourageManager>()) {
            // Reached also with carryOnceDead set when the boss has no Carryable.
            swarm->StartFollowingPlayer();
        }
    }
    DeactivateArea();
    Healthy::Die(trivial);
    // Comes last, so listeners are told after the base class has handled the death.
    if (!trivial) OnBossBeaten.Invoke(id);
}
