/*
 * Moves an object around its starting local position by sampling one curve per axis with a phase
 * that repeats every second of game time. Start must record the origin before Update adds the
 * offsets to it.
 */
#include "kit/utilities/motions/PositionPatrol.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <cmath>

namespace ZUtilities {

const engine::TypeInfo& PositionPatrol::AxisMotion::typeInfo =
    engine::Reflect<PositionPatrol::AxisMotion>("PositionPatrolAxisMotion")
        .Field("enabled", &PositionPatrol::AxisMotion::enabled)
        .Field("scale", &PositionPatrol::AxisMotion::scale)
        .Field("curve", &PositionPatrol::AxisMotion::curve);

const engine::TypeInfo& PositionPatrol::typeInfo = engine::Reflect<PositionPatrol>("PositionPatrol")
                                                       .Base<engine::Component>()
                                                       .Field("xMotion", &PositionPatrol::xMotion)
                                                       .Field("yMotion", &PositionPatrol::yMotion)
                                                       .Field("zMotion", &PositionPatrol::zMotion);

namespace {
// A disabled axis adds nothing and its curve is not evaluated; a curve value of 0.5 with scale 2
// gives an offset of 1.
float Offset(const PositionPatrol::AxisMotion& axis, float u) {
    return axis.enabled ? axis.curve.Evaluate(u) * axis.scale : 0.0f;
}
}  // namespace

void PositionPatrol::Start() { originalLocalPos = GetTransform()->LocalPosition(); }

void PositionPatrol::Update() {
    // The phase is the fraction of the game clock, so 2.75 s gives 0.75, and objects with equal
    // curves move in step whenever they were started.
    const float u = std::fmod(engine::Time::GameTime(), 1.0f);
    // Built from the stored origin, not the current position, so offsets do not accumulate from
    // frame to frame.
    GetTransform()->SetLocalPosition(
        originalLocalPos + engine::Vector3(Offset(xMotion, u), Offset(yMotion, u), Offset(zMotion, u)));
}

}  // namespace ZUtilities
