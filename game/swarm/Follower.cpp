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

namespace {

// Distance seen from above: the target taken at the ant's own height.
float HorizontalDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

Follower::Follower(const Follower& other) : CharacterMotor(other), strayingDisance(other.strayingDisance) {}

void Follower::Start() {
    CharacterMotor::Start();
    attacker = GetComponent<CharacterAttacker>();
}

void Follower::Update() {
    if (currentState == FollowerState::Idle) return;
    engine::Transform* transform = GetTransform();
    const Vector3 position = transform->Position();
    Vector3 toTarget = targetPosition - position;
    // Full speed beyond one unit, proportionally slower inside it.
    if (engine::Vectors::SqrMagnitude(toTarget) > 1.0f) toTarget = engine::Vectors::Normalize(toTarget);
    ApplyInput({toTarget.x, toTarget.z, 0.0f});

    const float flat = HorizontalDistance(targetPosition, position);
    if (currentState == FollowerState::FollowingFormation) {
        // Pushed off or left behind: back on the slot, a little above it to land on the ground.
        if (flat > strayingDisance) transform->SetPosition(targetPosition + Vector3(0.0f, 1.0f, 0.0f));
        return;
    }
    if (flat < kArrivalDistance) Arrive();
}

void Follower::OnDestroy() {
    if (EntourageManager* swarm = manager.Get()) swarm->ForgetFollower(this);
}

void Follower::SetTargetPosition(Vector3 pos, bool immediate) {
    targetPosition = pos;
    if (immediate) GetTransform()->SetPosition(pos);
}

void Follower::GoToPosition(Vector3 pos, engine::Callback<> onReachedPos) {
    // A bearer stays under its load.
    if (isCarrying) return;
    targetPosition = pos;
    onReachedPosition = std::move(onReachedPos);
    ChangeState(FollowerState::GoingToPos);
}

void Follower::ChangeState(FollowerState newState) {
    currentState = newState;
    CharacterAttacker* fighter = attacker.Get();
    if (fighter != nullptr && fighter->GetAttackTarget() != nullptr) fighter->StopAttacking();
}

CharacterAttacker* Follower::GetAttacker() const { return attacker.Get(); }

float Follower::GetDistanceFromTarget() const {
    return engine::Vectors::Distance(GetTransform()->Position(), targetPosition);
}

bool Follower::AbandonDestination() {
    if (currentState != FollowerState::GoingToPos) return false;
    const bool pending = onReachedPosition.IsSet();
    onReachedPosition = nullptr;
    currentState = FollowerState::Idle;
    ApplyInput(Vector3(0.0f));
    return pending;
}

void Follower::Arrive() {
    currentState = FollowerState::Idle;
    ApplyInput(Vector3(0.0f));
    // Taken first: the call may send the ant on at once.
    engine::Callback<> reached = std::move(onReachedPosition);
    onReachedPosition = nullptr;
    reached();
}
