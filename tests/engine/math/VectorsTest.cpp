/*
 * Runs the vector and scalar helpers on hand-worked inputs, mostly as tables of cases passed
 * through one loop. Angles are in degrees. Zero vectors, opposite directions, empty ranges and
 * non-positive lengths must give defined results and not NaN, so many rows cover them. The plain
 * interpolations clamp t to 0 to 1, while the Unclamped forms carry on past the ends. The
 * signed-angle test turns its vectors with Rotations, so the two classes must agree on which way
 * is positive.
 */
#include "engine/math/Vectors.h"

#include "engine/math/Rotations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vectors;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(VectorsTest, MoveTowardsStopsAtTargetAndNegativeStepsAway) {
    struct Case {
        Vector3 current, target;
        float maxDelta;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
        {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},  // along the line, length 2.5
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},        // exactly reaches
        {{0, 0, 0}, {3, 4, 0}, 100, {3, 4, 0}},      // never overshoots
        {{1, 1, 1}, {1, 1, 1}, 5, {1, 1, 1}},        // already there
        {{1, 1, 1}, {1, 1, 1}, -5, {1, 1, 1}},       // no direction to move away in
        {{0, 0, 0}, {10, 0, 0}, -2, {-2, 0, 0}},     // negative moves away
        {{0, 0, 0}, {0.5f, 0, 0}, -1, {-1, 0, 0}},   // even when the target is close
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "maxDelta " << c.maxDelta);
        ExpectNear(Vectors::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }

    Vector3 position(0, 0, 0);
    const Vector3 target(1, 2, 2);
    // The target is 3 away, so four steps cover 2.8 and the fifth the remaining 0.2. The other
    // five must then leave the position unchanged.
    for (int step = 0; step < 10; ++step) position = Vectors::MoveTowards(position, target, 0.7f);
    EXPECT_EQ(position, target);  // lands exactly, no jitter around it
}

TEST(VectorsTest, ScalarMoveTowards) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // A negative step reverses the direction whichever side the target is on: from 0 towards -10
    // by -2 gives 2.
    const Case cases[] = {
        {0, 10, 3, 3}, {10, 0, 3, 7},   {0, 2, 3, 2},    {0, -2, 3, -2},
        {5, 5, 1, 5},  {0, 10, -2, -2}, {0, -10, -2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Vectors::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " → " << c.target << " by " << c.maxDelta;
    }
}

TEST(VectorsTest, NormalizeKeepsZeroAndTinyVectorsZero) {
    EXPECT_EQ(Vectors::Normalize(Vector3(0, 0, 0)), Vector3(0, 0, 0));
    // This length of about 1.4e-7 counts as zero, while 1e-3 further down is still normalised, so
    // the cut-off must lie between them.
    EXPECT_EQ(Vectors::Normalize(Vector3(1e-7f, 0, -1e-7f)), Vector3(0, 0, 0));
    EXPECT_EQ(Vectors::Normalize(Vector2(0, 0)), Vector2(0, 0));
    ExpectNear(Vectors::Normalize(Vector3(0, -3, 4)), Vector3(0, -0.6f, 0.8f));
    ExpectNear(Vectors::Normalize(Vector3(1e-3f, 0, 0)), Vector3(1, 0, 0));
    // Squaring 1e20 overflows a float to infinity, and dividing by that would give zero. The
    // length therefore has to be found in a wider type or after scaling.
    EXPECT_NEAR(Vectors::Magnitude(Vectors::Normalize(Vector3(1e20f, 1e20f, 0))), 1.0f, 1e-6f);
}

TEST(VectorsTest, AngleIsAccurateAtBothEndsAndZeroForZeroVectors) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // The cosine of 0.0001 radians is about 1 - 5e-9, which rounds to 1 in a float, so acos would
    // report 0 for that row.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90},
        {{1, 0, 0}, {-3, 0, 0}, 180},
        {{1, 0, 0}, {5, 0, 0}, 0},
        {{1, 0, 0}, {1, 1, 0}, 45},
        {{1, 0, 0}, {std::cos(0.0001f), std::sin(0.0001f), 0}, 0.0001f * 57.29578f},  // acos cannot see this
        {{0, 0, 0}, {1, 0, 0}, 0},
        {{1, 0, 0}, {0, 0, 0}, 0},
        {{1e-7f, 0, 0}, {0, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        // The tolerance has a fixed part and one that grows with the angle: 0.0001 at 0 degrees
        // and about 0.018 at 180.
        EXPECT_NEAR(Vectors::Angle(c.from, c.to), c.degrees, 1e-4f + c.degrees * 1e-4f) << c.degrees;
    }
    EXPECT_NEAR(Vectors::Angle(Vector2(1, 0), Vector2(-1, 1)), 135.0f, 1e-4f);
}

TEST(VectorsTest, SignedAngleFollowsRightHandRuleAboutAxis) {
    const Vector3 forward(0, 0, 1);
    const Vector3 up(0, 1, 0);
    // Positive yaw turns forward towards +X, and the signed angle about +Y reads it back.
    EXPECT_NEAR(Vectors::SignedAngle(forward, Vector3(1, 0, 0), up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vectors::SignedAngle(forward, Vector3(-1, 0, 0), up), -90.0f, 1e-4f);
    // Reversing the axis looks at the same turn from the other side, so the sign flips.
    EXPECT_NEAR(Vectors::SignedAngle(forward, Vector3(1, 0, 0), -up), -90.0f, 1e-4f);
    // The angles stop short of 180, where both directions of turn meet and rounding could pick
    // either sign.
    for (float degrees : {-170.0f, -90.0f, -30.0f, -0.5f, 0.5f, 45.0f, 120.0f, 179.0f}) {
        const Vector3 turned = engine::Rotations::Rotate(engine::Rotations::AngleAxis(degrees, up), forward);
        EXPECT_NEAR(Vectors::SignedAngle(forward, turned, up), degrees, 1e-3f);
        // The axis need not be perpendicular: only its side of the turning plane counts.
        EXPECT_NEAR(Vectors::SignedAngle(forward, turned, Vector3(0.3f, 1, -0.2f)), degrees, 1e-3f);
    }
    EXPECT_NEAR(Vectors::SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(Vectors::SignedAngle(Vector2(1, 0), Vector2(0, -1)), -90.0f, 1e-4f);
    EXPECT_NEAR(Vectors::SignedAngle(Vector2(1, 0), Vector2(-1, 0)), 180.0f, 1e-4f);
}

TEST(VectorsTest, SlerpTurnsAlongTheArcAndInterpolatesLength) {
    struct Case {
        Vector3 a, b;
    };
    const Case cases[] = {
        {{2, 0, 0}, {0, 0, 4}},
        {{1, 1, 0}, {0, -3, 3}},
        {{1, 0, 0}, {-5, 0, 0}},  // opposite: some perpendicular arc
        {{0, 2, 0}, {0, 3, 0}},   // same direction: length only
    };
    for (const Case& c : cases) {
        const float total = Vectors::Angle(c.a, c.b);
        const Vector3 normal = Vectors::Cross(c.a, c.b);
        for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
            SCOPED_TRACE(::testing::Message() << "t " << t << " total " << total);
            const Vector3 v = Vectors::Slerp(c.a, c.b, t);
            ASSERT_TRUE(IsFinite(v));
            const float lengthA = Vectors::Magnitude(c.a);
            // Length changes linearly while the direction turns: from 2 to 4, t = 0.25 gives 2.5.
            EXPECT_NEAR(Vectors::Magnitude(v), lengthA + (Vectors::Magnitude(c.b) - lengthA) * t, 1e-4f);
            // The angle from the start alone would also accept a turn to the wrong side, so the
            // angle left to the end is checked as well.
            EXPECT_NEAR(Vectors::Angle(c.a, v), total * t, 1e-2f);
            EXPECT_NEAR(Vectors::Angle(v, c.b), total * (1 - t), 1e-2f);
            // Parallel and opposite vectors have a zero cross product and so define no plane;
            // those rows skip this check.
            if (Vectors::Magnitude(normal) > 1e-3f) {
                EXPECT_NEAR(Vectors::Dot(v, normal), 0.0f, 1e-4f);  // on the arc's plane
            }
        }
    }
    // Halfway between two perpendicular vectors of length 2 lies one of length 2 at 45 degrees, so
    // both parts are 2 · cos 45° = √2.
    ExpectNear(Vectors::Slerp(Vector3(2, 0, 0), Vector3(0, 0, 2), 0.5f),
               Vector3(std::sqrt(2.0f), 0, std::sqrt(2.0f)));
}

TEST(VectorsTest, SlerpClampsUnlessUnclampedAndFallsBackToLerpForZero) {
    const Vector3 a(1, 0, 0);
    const Vector3 b(0, 1, 0);
    ExpectNear(Vectors::Slerp(a, b, 2.0f), b);
    ExpectNear(Vectors::Slerp(a, b, -1.0f), a);
    ExpectNear(Vectors::SlerpUnclamped(a, b, 2.0f), Vector3(-1, 0, 0));  // 180 degrees along the same arc
    // A zero vector has no direction to turn from, so the result is a quarter of the straight line
    // to (0, 4, 0).
    ExpectNear(Vectors::Slerp(Vector3(0, 0, 0), Vector3(0, 4, 0), 0.25f), Vector3(0, 1, 0));
    ExpectNear(Vectors::Slerp(Vector3(2, 0, 0), Vector3(0, 0, 0), 0.5f), Vector3(1, 0, 0));
}

TEST(VectorsTest, ClampMagnitudeProjectAndScale) {
    // The vector has length 5, so a limit of 2.5 halves it.
    ExpectNear(Vectors::ClampMagnitude(Vector3(3, 0, 4), 2.5f), Vector3(1.5f, 0, 2));
    ExpectNear(Vectors::ClampMagnitude(Vector3(3, 0, 4), 10), Vector3(3, 0, 4));
    ExpectNear(Vectors::ClampMagnitude(Vector3(3, 0, 4), -1), Vector3(0, 0, 0));  // never flips
    // The normal's length must cancel out: its product with the vector is 10, and without dividing
    // by the squared length 25, y would become 2 - 50 instead of 0.
    ExpectNear(Vectors::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(1, 0, 3));
    ExpectNear(Vectors::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 0, 0)), Vector3(1, 2, 3));
    ExpectNear(Vectors::Scale(Vector3(1, 2, 3), Vector3(-1, 0.5f, 2)), Vector3(-1, 1, 6));
    ExpectNear(Vectors::Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 1.5f), Vector3(2, 4, 6));
    ExpectNear(Vectors::LerpUnclamped(Vector3(0, 0, 0), Vector3(2, 4, 6), 1.5f), Vector3(3, 6, 9));
    // Many perpendiculars are valid, so the test asks for unit length and a right angle, not a
    // particular vector. Normalising v gives the dot product the same scale for short and long
    // inputs.
    for (const Vector3 v :
         {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0.3f, -2, 7), Vector3(0, 0, -1e-3f)}) {
        const Vector3 p = Vectors::AnyPerpendicular(v);
        EXPECT_NEAR(Vectors::Magnitude(p), 1.0f, 1e-5f);
        EXPECT_NEAR(Vectors::Dot(p, Vectors::Normalize(v)), 0.0f, 1e-5f);
    }
}

TEST(VectorsTest, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Vectors::Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Vectors::Clamp(-3, 0, 2), 0);
    EXPECT_FLOAT_EQ(Vectors::Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Vectors::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(Vectors::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_FLOAT_EQ(Vectors::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // A reversed range works with the same formula: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(Vectors::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_FLOAT_EQ(Vectors::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // An empty range would divide by zero, so it gives 0.
    EXPECT_FLOAT_EQ(Vectors::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);

    EXPECT_TRUE(Vectors::Approximately(0.1f + 0.2f, 0.3f));
    // The allowed gap grows with the numbers: 0.5 passes at a million, while 0.001 is too much
    // near 1.
    EXPECT_TRUE(Vectors::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Vectors::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Vectors::Approximately(0.0f, 0.0f));

    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps into the range from 0 up to length, and PingPong rises and falls over twice
    // that. With length 2, t = 2.5 has passed the peak and gives 4 - 2.5 = 1.5, while -0.5 wraps
    // to 3.5 and gives 0.5. A length of zero or less gives 0 for both.
    const Case cases[] = {
        {0.5f, 2, 0.5f, 0.5f},  {2.5f, 2, 0.5f, 1.5f}, {3.0f, 2, 1.0f, 1.0f}, {4.0f, 2, 0.0f, 0.0f},
        {-0.5f, 2, 1.5f, 0.5f}, {5.5f, 2, 1.5f, 1.5f}, {7.0f, 0, 0.0f, 0.0f}, {7.0f, -1, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vectors::Repeat(c.t, c.length), c.repeat, 1e-6f) << c.t << " / " << c.length;
        EXPECT_NEAR(Vectors::PingPong(c.t, c.length), c.pingPong, 1e-6f) << c.t << " / " << c.length;
    }
    // In float, 3 - 1e-9 rounds to exactly 3, so simply adding the length to a tiny negative t
    // would return the excluded upper end.
    const float r = Vectors::Repeat(-1e-9f, 3.0f);
    EXPECT_TRUE(r >= 0.0f && r < 3.0f) << r;
}

}  // namespace
