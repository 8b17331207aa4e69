/*
 * Compares points on a quadratic curve with hand-worked coordinates, one table row per parameter
 * value. A parameter below 0 or above 1 must land on the nearer end point, and NaN on the first
 * one, so the curve is not extrapolated.
 */
#include "kit/utilities/easing/ZBezier.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::Vector3;
using ZUtilities::ZBezier;

TEST(ZBezierTest, QuadraticCurveClampsTToTheArc) {
    const Vector3 p1(0, 0, 0);
    const Vector3 p2(2, 4, 0);
    const Vector3 p3(4, 0, 2);
    struct Case {
        float t;
        Vector3 expected;
    };
    const Case cases[] = {
        {0.0f, p1},
        {1.0f, p3},
        {1.5f, p3},
        {-1.0f, p1},
        {std::numeric_limits<float>::quiet_NaN(), p1},
        {0.5f, Vector3(2, 2, 0.5f)},        // 0.25·p1 + 0.5·p2 + 0.25·p3
        {0.25f, Vector3(1, 1.5f, 0.125f)},  // 0.5625·p1 + 0.375·p2 + 0.0625·p3
    };
    for (const Case& c : cases) {
        const Vector3 point = ZBezier::GetPointOnQuadraticCurve(c.t, p1, p2, p3);
        // A NaN coordinate fails as well, because no comparison with NaN holds.
        EXPECT_NEAR(point.x, c.expected.x, 1e-6f) << c.t;
        EXPECT_NEAR(point.y, c.expected.y, 1e-6f) << c.t;
        EXPECT_NEAR(point.z, c.expected.z, 1e-6f) << c.t;
    }
}

}  // namespace
