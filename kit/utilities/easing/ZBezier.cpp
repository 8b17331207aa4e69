/*
 * Blends three points into one point on a curve, with weights that sum to 1.
 */
#include "kit/utilities/easing/ZBezier.h"

namespace ZUtilities {

engine::Vector3 ZBezier::GetPointOnQuadraticCurve(float t, const engine::Vector3& p1,
                                                  const engine::Vector3& p2, const engine::Vector3& p3) {
    // NaN fails the first comparison and so becomes 0.
    const float s = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
    const float rest = 1.0f - s;
    return rest * rest * p1 + 2.0f * s * rest * p2 + s * s * p3;
}

}  // namespace ZUtilities
