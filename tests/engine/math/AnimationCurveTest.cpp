/*
 * Pins down how a curve built from time-stamped keys is stored and sampled, with exact equality
 * where a key's value must come back untouched and a tolerance where the cubic is computed. Keys
 * enter through the constructor, AddKey or a factory, and Evaluate reads them back, holding the
 * end values outside the keyed range. Each test builds its own curves, so no state passes between
 * them.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, DefaultIsTheUnitLineHeldOutsideIt) {
    const AnimationCurve curve;
    ASSERT_EQ(curve.Length(), 2u);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.77f, 1.0f}) EXPECT_NEAR(curve.Evaluate(t), t, 1e-6f) << t;
    EXPECT_EQ(curve.Evaluate(-3.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(1.5f), 1.0f);
}

TEST(AnimationCurveTest, HermiteUsesTangentsAsSlopesPerUnitTime) {
    // f(t) = t³ has f(0) = 0, f'(0) = 0, f(2) = 8, f'(2) = 12, f(3) = 27, f'(3) = 27; a cubic Hermite
    // through those keys is f itself on each segment, whatever the segment's length.
    const AnimationCurve curve({Keyframe(3, 27, 27, 0), Keyframe(0, 0, 0, 0), Keyframe(2, 8, 12, 12)});
    // The key at time 3 is passed first, so this holds only if the constructor sorts. That key's
    // arriving slope 27 is its third argument; the fourth, 0, plays no part.
    for (float t : {0.0f, 0.3f, 1.0f, 1.5f, 1.99f, 2.0f, 2.2f, 2.5f, 2.9f, 3.0f}) {
        EXPECT_NEAR(curve.Evaluate(t), t * t * t, 1e-4f) << t;
    }
}

TEST(AnimationCurveTest, EndsAreHeldWhateverTheTangents) {
    const AnimationCurve curve({Keyframe(1, 5, -40, 40), Keyframe(2, 7, 40, -40)});
    EXPECT_EQ(curve.Evaluate(0.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 7.0f);
    EXPECT_EQ(curve.Evaluate(-std::numeric_limits<float>::infinity()), 5.0f);
    // Comparisons with NaN are false, so a key search needs a defined way out; the result must be
    // finite, whichever value it is.
    EXPECT_TRUE(std::isfinite(curve.Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

TEST(AnimationCurveTest, EmptyAndSingleKey) {
    const AnimationCurve empty(std::vector<Keyframe>{});
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    const AnimationCurve single({Keyframe(3, 4.5f, 1, 1)});
    for (float t : {-10.0f, 3.0f, 10.0f}) EXPECT_EQ(single.Evaluate(t), 4.5f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesDuplicates) {
    AnimationCurve curve(std::vector<Keyframe>{});
    // AddKey returns the index where the key landed: 0 goes in before 2, then 1 between them. A
    // refused key gives -1 and leaves the stored value alone, so time 1 still holds 10, not 99.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(3, 30), 3);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
    ASSERT_EQ(curve.Length(), 4u);
    for (std::size_t i = 0; i < curve.Keys().size(); ++i) {
        EXPECT_EQ(curve.Keys()[i].time, static_cast<float>(i));
        EXPECT_EQ(curve.Keys()[i].value, 10.0f * static_cast<float>(i));
    }
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);

    // A NaN time has no place in a sorted order, so that key is dropped and the other two are
    // sorted.
    const AnimationCurve withNaN(
        {Keyframe(1, 1), Keyframe(std::numeric_limits<float>::quiet_NaN(), 5), Keyframe(0, 0)});
    ASSERT_EQ(withNaN.Length(), 2u);
    EXPECT_EQ(withNaN.Keys().front().time, 0.0f);
}

TEST(AnimationCurveTest, Factories) {
    const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_NEAR(line.Evaluate(1.5f), 12.5f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(2.0f), 15.0f, 1e-5f);
    EXPECT_EQ(line.Evaluate(0.0f), 10.0f);
    EXPECT_EQ(line.Evaluate(4.0f), 20.0f);

    const AnimationCurve flat = AnimationCurve::Constant(0, 2, 3);
    for (float t : {-1.0f, 0.5f, 1.7f, 5.0f}) EXPECT_EQ(flat.Evaluate(t), 3.0f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
    EXPECT_NEAR(ease.Evaluate(1.0f), 5.0f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.2f), 0.28f, 1e-4f);  // starts slowly: 10 · smoothstep(0.1)
    EXPECT_NEAR(ease.Evaluate(1.8f), 9.72f, 1e-4f);

    // Equal times leave a segment of zero length, so one key remains, holding the first value, 2.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Length(), 1u);
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 2, 1, 5).Evaluate(0.0f), 2.0f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheEarlierValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve steps({Keyframe(0, 1, 0, inf), Keyframe(1, 2, inf, inf), Keyframe(2, 3, inf, 0)});
    EXPECT_EQ(steps.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(steps.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(steps.Evaluate(1.99f), 2.0f);
}

}  // namespace
