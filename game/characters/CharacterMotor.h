#pragma once

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"

#include <cmath>
#include <functional>

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class Healthy;

// Moves an ant, the leader as well as each follower: every physics step the planar input becomes
// the horizontal velocity of the ant's body (the vertical one is left to gravity) and the ant turns
// smoothly towards where it goes. It also turns the ant to face a point or a direction over a
// given time, stops it when its Healthy dies and takes it out of play when it enters a colony;
// both are final.
//
// Looks are level: the ant turns about its up axis only and stays upright on any ground.
class CharacterMotor : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // Units per second at input length 1.
    float movementSpeed = 10.0f;
    // Turning rate: each physics step covers rotationSpeed × step length of the remaining angle.
    float rotationSpeed = 10.0f;

    // --- hooks ---

    // Raised by Spawned (scene content binds it).
    engine::Event<> OnSpawn;
    // Raised by EnterColony, before the motor switches itself off.
    engine::Event<> OnEnterColony;

    // Planar input: x is world x (right), y is world z (forward); z is not read. Kept until
    // replaced.
    void ApplyInput(engine::Vector3 value) {
        if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) {
            inputDirection = value;
        } else {
            RefuseInput();
        }
    }

    // Turns to face `dir` (horizontally) over `duration` seconds of game time; at once for a
    // duration of 0 or less. Each look replaces a running one without finishing it.
    void LookAtDirection(engine::Vector3 dir, float duration);
    // Turns to face `target` over `duration`, following it while it moves.
    void LookAtPoint(engine::Transform* target, float duration);
    // Turns to face a fixed world point over `duration`.
    void LookAtPoint(engine::Vector3 point, float duration);

    void Spawned();
    // Stops applying input for good, raises OnEnterColony, then disables this component.
    void EnterColony();

    void SetIsCarrying(bool carrying) { isCarrying = carrying; }
    bool IsCarrying() const { return isCarrying; }
    // The motor applies input: false after death or colony entry.
    bool IsControllable() const { return controllable; }

    engine::Rigidbody* GetBody() const;
    // Speed of the body (all three axes) over movementSpeed.
    float GetCurrentNormalizedSpeed() const;
    // Signed angle in degrees from the ant's facing to its movement, about its up axis.
    float GetDirectionAngle() const { return directionAngle; }
    engine::Vector3 InputDirection() const { return inputDirection; }
    // The running turn, if any.
    engine::RoutineHandle LookingRoutine() const { return lookingEnum; }

    void Start() override;
    void FixedUpdate() override;

protected:
    // --- state ---
    bool controllable = true;
    engine::Ref<engine::Rigidbody> myBody;
    engine::Ref<Healthy> myHealthy;
    engine::Vector3 inputDirection{0.0f};
    float directionAngle = 0.0f;
    engine::RoutineHandle lookingEnum;
    bool isCarrying = false;

    // The ant's own transform, kept so that the per-step work does not go through its object.
    engine::Transform* OwnTransform() {
        if (*ownTransform_ == nullptr) *ownTransform_ = GetTransform();
        return *ownTransform_;
    }

private:
    // The last step's turn, so that a step that would repeat it exactly is skipped: the rotation
    // towards a heading that did not change is taken again, and a turn that has come to rest on
    // its goal costs nothing.
    struct Facing {
        engine::Vector3 heading{0.0f};
        engine::Quaternion goal{1.0f, 0.0f, 0.0f, 0.0f};  // a tilted ant's; made when first needed
        engine::Quaternion turned{1.0f, 0.0f, 0.0f, 0.0f};
        float step = -1.0f;
        bool goalKnown = false;
        bool atRest = false;  // the last step left the rotation as it found it
    };
    void TurnTowards(const engine::Vector3& heading);
    // One step of the turn from `now` towards `heading` (unit, level) covering `step` of the angle
    // left; both also set directionAngle.
    engine::Quaternion TurnUpright(const engine::Quaternion& now, const engine::Vector3& heading, float step);
    engine::Quaternion TurnTilted(const engine::Quaternion& now, const engine::Vector3& heading, float step);

    void RefuseInput() const;
    void OnDied();
    void StopLooking();
    // Where to face, as a world direction; asked again at every step of a turn.
    using Aim = std::function<engine::Vector3()>;
    void Turn(Aim aim, float duration);

    Facing facing;
    engine::NotCopied<engine::Transform*> ownTransform_;
};
