/*
 * Checks the arithmetic of FloatRange and its random draws. Evaluate maps a fraction to Min + t *
 * (Max - Min) without clamping, and GetNormalizedValue goes the other way, clamped to 0..1. The
 * draws come from the shared engine::Random, so the tests seed it first to get repeatable numbers.
 */
#include "engine/core/Random.h"
#include "kit/utilities/values/FloatRange.h"
#include "tests/support/RuntimeTest.h"

#include <algorithm>
#include <cmath>

namespace {

using ZUtilities::FloatRange;

class FloatRangeTest : public testsupport::RuntimeTest {};

TEST_F(FloatRangeTest, EvaluateAndNormalize) {
    const FloatRange range(0, 10);
    struct Case {
        float in;
        float evaluated;
        float normalized;
    };
    // Each input goes through both directions separately: 0.25 evaluates to 0 + 0.25 * 10 = 2.5,
    // but taken as a value it normalizes to 0.25 / 10 = 0.025.
    const Case cases[] = {
        {0, 0, 0},      {0.25f, 2.5f, 0.025f}, {1, 10, 0.1f}, {1.5f, 15, 0.15f},
        {-0.5f, -5, 0}, {15, 150, 1},          {5, 50, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_FLOAT_EQ(range.Evaluate(c.in), c.evaluated) << "not clamped";
        EXPECT_FLOAT_EQ(range.GetNormalizedValue(c.in), c.normalized) << "clamped to 0..1";
    }

    // A range may run downwards: 10 + 0.25 * (0 - 10) = 7.5, and (2.5 - 10) / (0 - 10) = 0.75.
    const FloatRange reversed(10, 0);
    EXPECT_FLOAT_EQ(reversed.Evaluate(0.25f), 7.5f);
    EXPECT_FLOAT_EQ(reversed.GetNormalizedValue(2.5f), 0.75f);

    // With Min equal to Max the normalizing division would be 0 / 0 at the point itself, so the
    // result is a step: 0 below 3, and 1 from 3 upwards.
    const FloatRange point(3, 3);
    EXPECT_EQ(point.Evaluate(0.7f), 3.0f);
    EXPECT_EQ(point.GetNormalizedValue(2.9f), 0.0f);
    EXPECT_EQ(point.GetNormalizedValue(3.0f), 1.0f) << "no NaN for a range of one point";
    EXPECT_EQ(point.GetNormalizedValue(8.0f), 1.0f);
}

TEST_F(FloatRangeTest, IsInRangeIncludesBothEnds) {
    const FloatRange range(-1, 1);
    EXPECT_TRUE(range.IsInRange(-1));
    EXPECT_TRUE(range.IsInRange(1));
    EXPECT_TRUE(range.IsInRange(0));
    EXPECT_FALSE(range.IsInRange(1.0001f));
    EXPECT_FALSE(range.IsInRange(-1.0001f));
}

TEST_F(FloatRangeTest, RandomValuesSpreadOverTheRangeInEitherOrder) {
    for (const FloatRange range : {FloatRange(1.2f, 1.5f), FloatRange(1.5f, 1.2f)}) {
        SCOPED_TRACE(range.Min);
        engine::Random::Seed(7);
        // Both start outside 1.2..1.5 on the far side, so the first draw replaces them.
        float lowest = 2, highest = 0;
        for (int i = 0; i < 2000; ++i) {
            const float v = range.GetRandomValue();
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_GE(lowest, 1.2f);
        EXPECT_LE(highest, 1.5f);
        // The draws must also come within 0.01 of each end, so a generator stuck in the middle of
        // the range fails.
        EXPECT_LT(lowest, 1.21f);
        EXPECT_GT(highest, 1.49f);
    }
    EXPECT_EQ(FloatRange(1, 1).GetRandomValue(), 1.0f);
}

TEST_F(FloatRangeTest, DrawsFollowTheGameSeed) {
    const FloatRange range(0, 100);
    engine::Random::Seed(42);
    const float a = range.GetRandomValue();
    const float b = range.GetRandomValue();
    engine::Random::Seed(42);
    EXPECT_EQ(range.GetRandomValue(), a);
    EXPECT_EQ(range.GetRandomValue(), b);
}

}  // namespace
