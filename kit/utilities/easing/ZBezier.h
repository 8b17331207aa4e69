#pragma once

#include "engine/math/MathTypes.h"

namespace ZUtilities {

// Bézier curve points, for the arcs that flying items follow.
class ZBezier {
public:
    // The point at t on the quadratic curve from p1 to p3 bent towards the control point p2:
    // (1 - t)²·p1 + 2t(1 - t)·p2 + t²·p3. t is clamped to [0, 1] (NaN counts as 0), so the point
    // never leaves the arc.
    static engine::Vector3 GetPointOnQuadraticCurve(float t, const engine::Vector3& p1,
                                                    const engine::Vector3& p2, const engine::Vector3& p3);
};

}  // namespace ZUtilities
