#include "game/characters/CharacterMotor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotations.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/Healthy.h"
#include "kit/utilities/routines/CompactCouroutines.h"

#include <algorithm>
#include <cmath>
#include <memory>

using engine::Quaternion;
using engine::Rotations;
using engine::Vector3;
using engine::Vectors;

const engine::TypeInfo& CharacterMotor::typeInfo =
    engine::Reflect<CharacterMotor>("CharacterMotor")
        .Base<engine::Component>()
        .Field("movementSpeed", &CharacterMotor::movementSpeed)
        .Field("rotationSpeed", &CharacterMotor::rotationSpeed)
        .Field("controllable", &CharacterMotor::controllable)
        .Hook("OnSpawn", &CharacterMotor::OnSpawn)
        .Hook("OnEnterColony", &CharacterMotor::OnEnterColony)
        .Operation("ApplyInput", &CharacterMotor::ApplyInput)
        .Operation("Spawned", &CharacterMotor::Spawned)
        .Operation("EnterColony", &CharacterMotor::EnterColony)
        .Operation("SetIsCarrying", &CharacterMotor::SetIsCarrying);

namespace {

const Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kRadiansToDegrees = 57.29578f;
// Radians of yaw left below which an upright ant counts as facing its heading.
constexpr float kNoTurn = 1.0e-6f;

// The upright rotation facing `direction` seen from above; false when it has no horizontal part
// (straight up or down, or none), which leaves nothing to face.
bool LevelLook(const Vector3& direction, Quaternion& rotation) {
    const Vector3 flat = Vectors::Normalize(Vector3(direction.x, 0.0f, direction.z));
    if (flat == Vector3(0.0f)) return false;
    rotation = Rotations::LookRotation(flat, kUp);
    return true;
}

}  // namespace

void CharacterMotor::Start() {
    myBody = GetComponent<engine::Rigidbody>();
    myHealthy = GetComponent<Healthy>();
    if (!myBody)
        engine::Log::Info("CharacterMotor on " + GetGameObject()->Name() +
                          " has no Rigidbody: it only turns.");
    Healthy* healthy = myHealthy.Get();
    if (healthy == nullptr) return;
    healthy->OnDeath.AddListener(this, &CharacterMotor::OnDied);
    // An ant that loads dead must not walk either; its Healthy may start before or after us.
    healthy->OnImmediateDeathAnimation.AddListener(this, &CharacterMotor::OnDied);
    if (healthy->IsDead()) OnDied();
}

void CharacterMotor::FixedUpdate() {
    if (!controllable) return;
    const Vector3 move = Vector3(inputDirection.x, 0.0f, inputDirection.y) * movementSpeed;
    if (engine::Rigidbody* body = myBody.Get()) body->SetVelocity({move.x, body->Velocity().y, move.z});

    // Where the ant goes, as a unit vector; none for a move too short to have a direction.
    const float length = std::sqrt(move.x * move.x + move.z * move.z);
    if (!(length > Vectors::kZeroLength) || !std::isfinite(length)) {
        directionAngle = 0.0f;
        facing.atRest = false;  // the angle is to be worked out again when the ant moves on
        return;
    }
    TurnTowards(Vector3(move.x / length, 0.0f, move.z / length));
}

void CharacterMotor::TurnTowards(const Vector3& heading) {
    engine::Transform* transform = OwnTransform();
    const Quaternion now = transform->Rotation();
    const float step = rotationSpeed * engine::Time::DeltaTime();
    if (heading != facing.heading || facing.step < 0.0f) {
        facing.heading = heading;
        facing.goalKnown = false;
        facing.atRest = false;
    } else if (facing.atRest && step == facing.step && now == facing.turned) {
        // The same turn from the same rotation ends where it started: nothing changes, the
        // direction angle included.
        return;
    }
    const Quaternion turned =
        now.x == 0.0f && now.z == 0.0f ? TurnUpright(now, heading, step) : TurnTilted(now, heading, step);
    if (turned != now) transform->SetRotation(turned);
    facing.turned = turned;
    facing.step = step;
    facing.atRest = turned == now;
}

// An upright ant turns about its up axis only, so its rotation is a yaw: the spherical
// interpolation towards the heading is the yaw moved on by the step's share of the angle left,
// which costs one atan2 and one sincos instead of building the goal's rotation and a general slerp.
Quaternion CharacterMotor::TurnUpright(const Quaternion& now, const Vector3& heading, float step) {
    // The facing now, from the half-angle form of the yaw: forward = (sin yaw, 0, cos yaw).
    const float forwardX = 2.0f * now.w * now.y;
    const float forwardZ = now.w * now.w - now.y * now.y;
    // Signed angle from the facing to the heading about up, in (-pi, pi]: the short way round.
    const float left =
        std::atan2(forwardZ * heading.x - forwardX * heading.z, forwardX * heading.x + forwardZ * heading.z);
    const float share = std::clamp(step, 0.0f, 1.0f);
    directionAngle = (left - left * share) * kRadiansToDegrees;
    if (!(std::fabs(left) > kNoTurn) || share == 0.0f) return now;
    const float half = 0.5f * left * share;
    const float sine = std::sin(half), cosine = std::cos(half);
    const float w = now.w * cosine - now.y * sine;
    const float y = now.y * cosine + now.w * sine;
    const float length = std::sqrt(w * w + y * y);
    return Quaternion(w / length, 0.0f, y / length, 0.0f);
}

// A tilted ant (set so by content or a parent) turns the general way, towards the upright look.
Quaternion CharacterMotor::TurnTilted(const Quaternion& now, const Vector3& heading, float step) {
    if (!facing.goalKnown) {
        facing.goal = Rotations::LookRotation(heading, kUp);
        facing.goalKnown = true;
    }
    const Quaternion turned = Rotations::Slerp(now, facing.goal, step);
    const Vector3 forward = Rotations::Rotate(turned, Vector3(0.0f, 0.0f, 1.0f));
    const Vector3 up = Rotations::Rotate(turned, kUp);
    directionAngle = Vectors::SignedAngle(forward, heading, up);
    return turned;
}

void CharacterMotor::RefuseInput() const {
    engine::Log::Error("CharacterMotor on " + GetGameObject()->Name() +
                       ": input that is not a number ignored.");
}

void CharacterMotor::LookAtDirection(Vector3 dir, float duration) {
    Turn([dir] { return dir; }, duration);
}

void CharacterMotor::LookAtPoint(engine::Transform* target, float duration) {
    engine::Ref<engine::Transform> tracked(target);
    Turn(
        [this, tracked] {
            engine::Transform* t = tracked.Get();
            // A target that is gone leaves the turn on the last direction it gave.
            return t ? t->Position() - GetTransform()->Position() : Vector3(0.0f);
        },
        duration);
}

void CharacterMotor::LookAtPoint(Vector3 point, float duration) {
    Turn([this, point] { return point - GetTransform()->Position(); }, duration);
}

void CharacterMotor::Turn(Aim aim, float duration) {
    StopLooking();
    engine::Transform* transform = GetTransform();
    if (duration <= 0.0f) {
        Quaternion look;
        if (LevelLook(aim(), look)) transform->SetRotation(look);
        return;
    }
    struct Turning {
        Aim aim;
        Quaternion start;
        Quaternion end;  // the last rotation the aim gave; the start while it gave none
    };
    auto turning =
        std::make_shared<Turning>(Turning{std::move(aim), transform->Rotation(), transform->Rotation()});
    auto aimNow = [turning] {
        Quaternion look;
        if (LevelLook(turning->aim(), look)) turning->end = look;
        return turning->end;
    };
    lookingEnum = ZUtilities::CompactCouroutines::StartCompactCoroutine(
        *this, 0.0f, duration,
        [this, turning, aimNow](float t) {
            GetTransform()->SetRotation(Rotations::Slerp(turning->start, aimNow(), t));
        },
        nullptr, [this, aimNow] { GetTransform()->SetRotation(aimNow()); });
}

void CharacterMotor::StopLooking() {
    if (lookingEnum.IsNone()) return;
    StopRoutine(lookingEnum);
    lookingEnum.Reset();
}

void CharacterMotor::Spawned() { OnSpawn.Invoke(); }

void CharacterMotor::EnterColony() {
    controllable = false;
    OnEnterColony.Invoke();
    SetEnabled(false);
}

void CharacterMotor::OnDied() {
    if (!controllable && !Enabled()) return;
    if (engine::Rigidbody* body = myBody.Get()) body->SetVelocity({0.0f, body->Velocity().y, 0.0f});
    controllable = false;
    SetEnabled(false);
}

engine::Rigidbody* CharacterMotor::GetBody() const { return myBody.Get(); }

float CharacterMotor::GetCurrentNormalizedSpeed() const {
    const engine::Rigidbody* body = myBody.Get();
    if (body == nullptr || !(movementSpeed > 0.0f)) return 0.0f;
    return Vectors::Magnitude(body->Velocity()) / movementSpeed;
}
