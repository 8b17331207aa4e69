/*
 * Steers one ant towards its target each frame and acts on the distance left: a following ant may
 * be put back on its slot, a sent one arrives. GoToPosition stores target, callback and state in
 * running_; Update works from them until Arrive or AbandonDestination clears the callback and
 * leaves the ant idle.
 */
#include "game/swarm/Follower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/CharacterAttacker.h"
#include "game/combat/Healthy.h"
#include "game/swarm/EntourageManager.h"

#include <cmath>
#include <utility>

using engine::Vector3;

const engine::TypeInfo& Follower::typeInfo = engine::Reflect<Follower>("Follower")
                                                 .Base<CharacterMotor>()
                                                 .Field("strayingDisance", &Follower::strayingDisance);

void Follower::Start() {
    CharacterMotor::Start();
    running_->attacker = GetComponent<CharacterAttacker>();
}

void Follower::Update() {
    if (running_->currentState == FollowerState::Idle) return;
    engine::Transform* transform = OwnTransform();
    const Vector3 toTarget = running_->targetPosition - transform->Position();
    // Seen from above: the target taken at the ant's own height.
    const float flat2 = toTarget.x * toTarget.x + toTarget.z * toTarget.z;
    // Full speed beyond one unit, proportionally slower inside it.
    const float length2 = flat2 + toTarget.y * toTarget.y;
    // Height counts in the length but not in the input: an offset of (3, 0, 4) gives (0.6, 0.8),
    // while (3, 4, 0) gives only (0.6, 0). The scale of 1 inside one unit also avoids a division
    // by zero on the target itself.
    const float scale = length2 > 1.0f ? 1.0f / std::sqrt(length2) : 1.0f;
    ApplyInput({toTarget.x * scale, toTarget.z * scale, 0.0f});

    // A negative strayingDisance puts the ant back every frame; without the sign test, squaring
    // would turn -2 into a limit of 2.
    if (running_->currentState == FollowerState::FollowingFormation) {
        // Pushed off or left behind: back on the slot, a little above it to land on the ground.
        if (strayingDisance < 0.0f || flat2 > strayingDisance * strayingDisance)
            transform->SetPosition(running_->targetPosition + Vector3(0.0f, 1.0f, 0.0f));
        return;
    }
    if (flat2 < kArrivalDistance * kArrivalDistance) Arrive();
}

void Follower::OnDestroy() {
    if (EntourageManager* swarm = running_->manager.Get()) swarm->ForgetFollower(this);
}

void Follower::MoveTo(Vector3 pos) { OwnTransform()->SetPosition(pos); }

void Follower::GoToPosition(Vector3 pos, engine::Callback<> onReachedPos) {
    // A bearer stays under its load.
    if (isCarrying) return;
    running_->targetPosition = pos;
    // A second order replaces a callback still pending, which is then never called.
    running_->onReachedPosition = std::move(onReachedPos);
    ChangeState(FollowerState::GoingToPos);
}

void Follower::ChangeState(FollowerState newState) {
    running_->currentState = newState;
    CharacterAttacker* fighter = running_->attacker.Get();
    if (fighter != nullptr && fighter->GetAttackTarget() != nullptr) fighter->StopAttacking();
}

CharacterAttacker* Follower::GetAttacker() const { return running_->attacker.Get(); }

float Follower::GetDistanceFromTarget() const {
    return engine::Vectors::Distance(GetTransform()->Position(), running_->targetPosition);
}

bool Follower::AbandonDestination() {
    if (running_->currentState != FollowerState::GoingToPos) return false;
    const bool pending = running_->onReachedPosition.IsSet();
    running_->onReachedPosition = nullptr;
    running_->currentState = FollowerState::Idle;
    // Update skips an idle ant, so without this nothing here would replace the last steering
    // input.
    ApplyInput(Vector3(0.0f));
    return pending;
}

void Follower::Arrive() {
    // Idle is set before the callback runs; set afterwards, it would cancel a GoToPosition made
    // from inside it.
    running_->currentState = FollowerState::Idle;
    ApplyInput(Vector3(0.0f));
    // Taken first: the call may send the ant on at once.
    engine::Callback<> reached = std::move(running_->onReachedPosition);
    running_->onReachedPosition = nullptr;
    reached();
}
