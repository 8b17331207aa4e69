/*
 * Fixes the rotation convention by turning known vectors and checking where they land, with Euler
 * angles in degrees held as x pitch, y yaw and z roll. Most tests build a quaternion from angles,
 * an axis or directions, then apply Rotate or measure with Angle, because q and -q are the same
 * rotation and their components may differ. Exact equality is kept for results that must be the
 * identity or the target itself. The tests share nothing but the constant axes and the small
 * helpers.
 */
#include "engine/math/Rotations.h"

#include "engine/math/Vectors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Quaternion;
using engine::Rotations;
using engine::Vector3;
using engine::Vectors;

const Vector3 kForward(0, 0, 1);
const Vector3 kUp(0, 1, 0);
const Vector3 kRight(1, 0, 0);

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, whichever of q and -q each one is.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float degrees = 1e-3f) {
    // A NaN angle fails here too, since a comparison with NaN is false.
    EXPECT_LT(Rotations::Angle(actual, expected), degrees);
}

bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

TEST(RotationsTest, ConventionForwardUpRightAndPositiveYaw) {
    ExpectNear(Rotations::Rotate(Rotations::Euler(0, 90, 0), kForward), kRight);  // facing +X is yaw 90
    ExpectNear(Rotations::Rotate(Rotations::Euler(90, 0, 0), kForward), -kUp);  // positive pitch is nose down
    ExpectNear(Rotations::Rotate(Rotations::Euler(0, 0, 90), kRight), kUp);  // positive roll lifts the right
    ExpectNear(Rotations::ToEuler(Rotations::LookRotation(kRight)), Vector3(0, 90, 0), 1e-3f);
    // Facing -X is a yaw of -90, which ToEuler reports as 270 because its angles run from 0 up to
    // but not including 360.
    ExpectNear(Rotations::ToEuler(Rotations::LookRotation(-kRight)), Vector3(0, 270, 0), 1e-3f);
}

TEST(RotationsTest, EulerAppliesRollThenPitchThenYaw) {
    struct Case {
        Vector3 euler, v, expected;
    };
    // The first row tells the orders apart: with yaw applied first, right would turn to -Z and the
    // roll about Z would leave it there, so it would never reach up.
    const Case cases[] = {
        {{0, 90, 90}, kRight, kUp},       // roll right onto up, then yaw leaves up alone
        {{90, 90, 0}, kForward, -kUp},    // pitch forward down, then yaw leaves down alone
        {{90, 0, 90}, kRight, kForward},  // roll right onto up, then pitch tips up onto forward
        {{0, 90, 0}, kUp, kUp},          {{-90, 180, 0}, kForward, kUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        ExpectNear(Rotations::Rotate(Rotations::Euler(c.euler), c.v), c.expected);
    }
}

TEST(RotationsTest, EulerRoundTripsInItsCanonicalRange) {
    // These triples already have the form ToEuler returns: pitch within 0 to 90 or 270 to just
    // under 360, and roll 0 when pitch is 90 or 270. Outside that form a rotation comes back as a
    // different triple, so comparing component by component would fail.
    const Vector3 cases[] = {
        {0, 0, 0},      {10, 20, 30},  {45, 0, 0},   {0, 45, 0},     {0, 0, 45},   {80, 300, 10},
        {280, 45, 200}, {359, 1, 359}, {30, 180, 0}, {0, 270.5f, 0}, {89, 10, 20}, {271, 350, 5},
        {90, 30, 0},    {270, 45, 0},  {90, 0, 0},   {270, 200, 0},
    };
    for (const Vector3& e : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << e.x << " " << e.y << " " << e.z);
        ExpectNear(Rotations::ToEuler(Rotations::Euler(e)), e, 2e-3f);
    }
}

TEST(RotationsTest, ToEulerOfAnyRotationRebuildsIt) {
    // These angles need not come back as given: 120, 0, 0 is the same rotation as 60, 180, 180,
    // whose pitch is in range. The test therefore compares the rebuilt rotation and not the
    // angles.
    const Vector3 cases[] = {
        {-30, -45, -60}, {120, 0, 0},  {400, -725, 30}, {180, 0, 0},
        {0, 0, 180},     {90, 30, 20}, {-90, 10, 70},   {135, 90, -45},
    };
    for (const Vector3& e : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << e.x << " " << e.y << " " << e.z);
        const Quaternion q = Rotations::Euler(e);
        const Vector3 back = Rotations::ToEuler(q);
        for (float angle : {back.x, back.y, back.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
        EXPECT_TRUE(back.x <= 90.0f || back.x >= 270.0f) << back.x;
        ExpectSameRotation(Rotations::Euler(back), q);
    }
    // At the poles the turn about the vertical goes into yaw.
    EXPECT_NEAR(Rotations::ToEuler(Rotations::Euler(90, 30, 20)).z, 0.0f, 1e-3f);
}

TEST(RotationsTest, LookRotationMapsForwardAndKeepsUpright) {
    const Vector3 cases[] = {
        {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {3, 0, 4}, {1, 1, 1}, {0.2f, -5, 0.1f}, {-2, 0.5f, -7},
    };
    for (const Vector3& f : cases) {
        SCOPED_TRACE(::testing::Message() << "forward " << f.x << " " << f.y << " " << f.z);
        const Quaternion q = Rotations::LookRotation(f);
        ExpectNear(Rotations::Rotate(q, kForward), Vectors::Normalize(f));
        // Upright: the object's right stays horizontal and its up points skywards.
        EXPECT_NEAR(Rotations::Rotate(q, kRight).y, 0.0f, 1e-5f);
        EXPECT_GT(Rotations::Rotate(q, kUp).y, 0.0f);
    }
    // This up vector is already perpendicular to forward, so it can be matched in full, giving a
    // roll about the view direction.
    const Quaternion banked = Rotations::LookRotation(Vector3(0, 0, 2), Vector3(1, 1, 0));
    ExpectNear(Rotations::Rotate(banked, kForward), kForward);
    ExpectNear(Rotations::Rotate(banked, kUp), Vectors::Normalize(Vector3(1, 1, 0)));
}

TEST(RotationsTest, LookRotationDegenerateInputs) {
    EXPECT_EQ(Rotations::LookRotation(Vector3(0, 0, 0)), Rotations::Identity());
    struct Case {
        Vector3 forward, up;
    };
    // When forward is parallel to up, or up is zero, their cross product is zero and gives no
    // right axis; normalising it would spread NaN. Some other up has to stand in, so the test asks
    // for the correct forward and leaves the roll open.
    const Case cases[] = {
        {{0, 1, 0}, {0, 1, 0}},
        {{0, -3, 0}, {0, 1, 0}},
        {{1, 0, 0}, {2, 0, 0}},
        {{1, 2, 3}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Rotations::LookRotation(c.forward, c.up);
        ASSERT_TRUE(IsFinite(q));
        ExpectNear(Rotations::Rotate(q, kForward), Vectors::Normalize(c.forward));
    }
}

TEST(RotationsTest, FromToRotationTurnsTheShortWay) {
    const Quaternion q = Rotations::FromToRotation(Vector3(1, 0, 0), Vector3(0, 2, 0));
    ExpectNear(Rotations::Rotate(q, kRight), kUp);
    EXPECT_NEAR(Rotations::Angle(Rotations::Identity(), q), 90.0f, 1e-3f);
    // Opposite vectors have a zero cross product, so the axis is a free choice. A turn about the
    // vertical is expected here, which is why up must stay put.
    const Quaternion turnAround = Rotations::FromToRotation(kForward, -kForward);
    ExpectNear(Rotations::Rotate(turnAround, kForward), -kForward);
    ExpectNear(Rotations::Rotate(turnAround, kUp), kUp);  // a horizontal half-turn stays upright
    // The vertical axis would leave up where it is, so this half-turn needs a horizontal one.
    ExpectNear(Rotations::Rotate(Rotations::FromToRotation(kUp, -kUp), kUp), -kUp);
    EXPECT_EQ(Rotations::FromToRotation(Vector3(0, 0, 0), kUp), Rotations::Identity());
}

TEST(RotationsTest, AngleAxisAndAngle) {
    // For 0.05 degrees the cosine of the half-angle is about 1 - 9.5e-8, close to the spacing of
    // floats just below 1. An angle taken from acos of a float dot product would miss the
    // tolerance.
    for (float degrees : {0.0f, 0.05f, 30.0f, 90.0f, 179.0f, 180.0f}) {
        const Quaternion q = Rotations::AngleAxis(degrees, Vector3(0, 3, 0));  // axis need not be unit
        EXPECT_NEAR(Rotations::Angle(Rotations::Identity(), q), degrees, 1e-3f);
        EXPECT_NEAR(Rotations::Angle(q, -q), 0.0f, 1e-3f);  // same rotation
    }
    // Angle gives the shorter turn, so 270 one way counts as 90 the other way.
    EXPECT_NEAR(Rotations::Angle(Rotations::AngleAxis(270, kUp), Rotations::Identity()), 90.0f, 1e-3f);
    EXPECT_EQ(Rotations::AngleAxis(45, Vector3(0, 0, 0)), Rotations::Identity());
}

TEST(RotationsTest, SlerpAndLerpTakeTheShortArc) {
    const Quaternion a = Rotations::Euler(0, 10, 0);
    const Quaternion b = Rotations::Euler(0, 100, 0);
    // The two yaws are 90 apart, so t = 0.25 gives 10 + 22.5 = 32.5 and an unclamped 1.5 gives 10
    // + 135 = 145.
    ExpectSameRotation(Rotations::Slerp(a, b, 0.5f), Rotations::Euler(0, 55, 0));
    ExpectSameRotation(Rotations::Slerp(a, -b, 0.5f), Rotations::Euler(0, 55, 0));  // sign of b is irrelevant
    ExpectSameRotation(Rotations::Slerp(a, b, 0.25f), Rotations::Euler(0, 32.5f, 0));
    ExpectSameRotation(Rotations::Slerp(a, b, 3.0f), b);
    ExpectSameRotation(Rotations::Slerp(a, b, -1.0f), a);
    ExpectSameRotation(Rotations::SlerpUnclamped(a, b, 1.5f), Rotations::Euler(0, 145, 0));
    // 350 and 10 degrees are 20 apart: the midpoint is 0, not 180.
    ExpectSameRotation(Rotations::Slerp(Rotations::Euler(0, 350, 0), a, 0.5f), Rotations::Identity());
    ExpectSameRotation(Rotations::Lerp(Rotations::Euler(0, 350, 0), a, 0.5f), Rotations::Identity());

    ExpectSameRotation(Rotations::Lerp(a, b, 0.5f),
                       Rotations::Euler(0, 55, 0));  // symmetric, so exact midway
    ExpectSameRotation(Rotations::Lerp(a, b, 2.0f), b);
    // Lerp follows the same arc as Slerp but at uneven speed, so away from the middle the test
    // checks only that the two parts add up to the whole 90 degrees.
    const Quaternion nlerp = Rotations::Lerp(a, b, 0.3f);
    EXPECT_NEAR(glm::length(nlerp), 1.0f, 1e-6f);
    EXPECT_NEAR(Rotations::Angle(a, nlerp) + Rotations::Angle(nlerp, b), 90.0f, 1e-2f);  // on the arc
    // The wide tolerance allows for that uneven speed: blending linearly at 1.2 and normalising
    // gives about 105.2 degrees, against 108 for a constant-speed turn.
    EXPECT_NEAR(Rotations::Angle(a, Rotations::LerpUnclamped(a, b, 1.2f)), 90.0f * 1.2f, 5.0f);
}

TEST(RotationsTest, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion from = Rotations::Identity();
    const Quaternion to = Rotations::Euler(0, 90, 0);
    const Quaternion step = Rotations::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Rotations::Angle(from, step), 30.0f, 1e-3f);
    EXPECT_NEAR(Rotations::Angle(step, to), 60.0f, 1e-3f);
    EXPECT_EQ(Rotations::RotateTowards(from, to, 500.0f), to);
    EXPECT_EQ(Rotations::RotateTowards(to, to, 5.0f), to);
    // A negative step turns away from the target, so the gap grows from 90 to 100.
    const Quaternion away = Rotations::RotateTowards(from, to, -10.0f);
    EXPECT_NEAR(Rotations::Angle(away, to), 100.0f, 1e-3f);

    Quaternion current = from;
    // Three steps reach 75 degrees; the fourth has only 15 left, less than its limit of 25, so it
    // must return the target exactly.
    for (int i = 0; i < 4; ++i) current = Rotations::RotateTowards(current, to, 25.0f);
    EXPECT_EQ(current, to);
}

TEST(RotationsTest, InverseUndoesRotate) {
    const Quaternion q = Rotations::Euler(20, -70, 35);
    const Vector3 v(1, -2, 3);
    ExpectNear(Rotations::Rotate(Rotations::Inverse(q), Rotations::Rotate(q, v)), v);
    ExpectSameRotation(q * Rotations::Inverse(q), Rotations::Identity());
}

}  // namespace
