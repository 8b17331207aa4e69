/*
 * Holds the random generator to its contract: a seed fixes the whole sequence, values stay inside
 * their ranges, and the spread is even. The generator is one shared state, so a test seeds it
 * before drawing, and the order and number of calls decide what follows. With the seeds fixed,
 * even the statistical checks repeat exactly from run to run, and their tolerances are several
 * standard deviations wide.
 */
#include "engine/core/Random.h"

#include "engine/core/StaticState.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// One of every kind of call, so a sequence comparison covers all the mappings.
std::vector<float> MixedDraws(int rounds) {
    std::vector<float> draws;
    for (int i = 0; i < rounds; ++i) {
        draws.push_back(Random::Value());
        draws.push_back(Random::Range(-10.0f, 10.0f));
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        Vector2 p = Random::InsideUnitCircle();
        draws.push_back(p.x);
        draws.push_back(p.y);
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random::Seed(123);
    std::vector<float> first = MixedDraws(200);
    Random::Seed(123);
    EXPECT_EQ(MixedDraws(200), first);
    Random::Seed(124);
    EXPECT_NE(MixedDraws(200), first);
}

// Runs must replay the same on every machine and build: these numbers may never change.
TEST(RandomTest, SequenceOfAFixedSeedIsStable) {
    Random::Seed(42);
    std::array<int, 8> draws{};
    for (int& draw : draws) draw = Random::Range(0, 1000);
    EXPECT_EQ(draws, (std::array<int, 8>{83, 378, 680, 924, 991, 769, 719, 850}));

    Random::Seed(Random::kDefaultSeed);
    for (int& draw : draws) draw = Random::Range(-50, 50);
    EXPECT_EQ(draws, (std::array<int, 8>{19, 12, 27, -24, -37, -12, 1, 15}));

    Random::Seed(42);
    std::array<float, 4> values{};
    for (float& value : values) value = Random::Value();
    // Same seed as the first integers above: 0x1.5780b2p-4 is about 0.0839, and a thousand times
    // that, cut to a whole number, is the 83 drawn there. The hexadecimal form states each float
    // exactly, without decimal rounding.
    EXPECT_EQ(values, (std::array<float, 4>{0x1.5780b2p-4f, 0x1.841368p-2f, 0x1.5c2ea8p-1f, 0x1.d9715ep-1f}));
}

TEST(RandomTest, RuntimeShutdownRestoresTheDefaultSeed) {
    Random::Seed(Random::kDefaultSeed);
    std::vector<float> fromDefault = MixedDraws(50);

    // Another seed and a few draws move the generator away from its default state, so the
    // comparison cannot succeed unless the reset reseeds it.
    Random::Seed(999);
    MixedDraws(3);
    StaticState::ResetAll();
    EXPECT_EQ(MixedDraws(50), fromDefault);
}

TEST(RandomTest, ValueStaysInZeroToOneAndIsEven) {
    Random::Seed(7);
    constexpr int kDraws = 200000;
    std::array<int, 10> buckets{};
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // A value of exactly 1 is allowed and would give index 10, one past the array, so it is
        // counted in the last bucket.
        ++buckets[std::min(9, static_cast<int>(v * 10.0f))];
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
    for (int count : buckets) EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
}

TEST(RandomTest, FloatRangeHoldsItsEnds) {
    struct Case {
        float min, max;
    };
    // Some cases strain the arithmetic: the width from -FLT_MAX to FLT_MAX overflows a float, and
    // 2.5 to its neighbour leaves no value in between.
    const Case cases[] = {
        {0.0f, 1.0f},        {-5.0f, 5.0f},          {-3.0f, -1.0f},
        {0.1f, 0.3f},        {1e-30f, 2e-30f},       {2.5f, std::nextafter(2.5f, 3.0f)},
        {-FLT_MAX, FLT_MAX}, {100000.0f, 100000.1f},
    };
    Random::Seed(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        double sum = 0.0;
        constexpr int kDraws = 20000;
        for (int i = 0; i < kDraws; ++i) {
            float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            sum += v;
        }
        // Spread over the range, not stuck at one end.
        double mid = (static_cast<double>(c.min) + c.max) / 2.0;
        double width = static_cast<double>(c.max) - c.min;
        EXPECT_NEAR(sum / kDraws, mid, width * 0.02);
    }
}

// A reversed range returns its first argument, even though that is the larger one. INT_MIN minus
// INT_MAX does not fit an int, so emptiness cannot be judged by a plain int subtraction.
TEST(RandomTest, EmptyRangesReturnTheirMinimum) {
    Random::Seed(3);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
        EXPECT_EQ(Random::Range(5.0f, 1.0f), 5.0f);
        EXPECT_EQ(Random::Range(4, 4), 4);
        EXPECT_EQ(Random::Range(5, -5), 5);
        EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
    }
}

// Whether a range is empty must not shift the rest of the run's numbers.
TEST(RandomTest, EveryCallDrawsEvenForAnEmptyRange) {
    // The expected value is the second one after the seed, so it matches below if the empty call
    // has used up exactly the first.
    Random::Seed(5);
    Random::Value();
    const float expected = Random::Value();

    // The unary plus turns each lambda into a plain function pointer, giving the list one element
    // type.
    const auto emptyCalls = {+[] { Random::Range(3, 3); }, +[] { Random::Range(9, 1); },
                             +[] { Random::Range(1.0f, 1.0f); }, +[] { Random::Range(2.0f, -2.0f); }};
    for (auto call : emptyCalls) {
        Random::Seed(5);
        call();
        EXPECT_EQ(Random::Value(), expected);
    }
}

TEST(RandomTest, IntRangeExcludesItsTopAndHitsEveryValueEvenly) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 3}, {-3, 3}, {7, 8}, {-1000, -990}, {0, 7}};
    Random::Seed(13);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        const int span = c.max - c.min;
        // Draws grow with the span so that each value is expected 6000 times: the range 0 to 7 has
        // seven values and takes 42000 draws.
        const int draws = 6000 * span;
        std::vector<int> counts(span, 0);
        for (int i = 0; i < draws; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++counts[v - c.min];
        }
        for (int count : counts) EXPECT_NEAR(count, 6000, 400);
    }
}

TEST(RandomTest, IntRangeOverTheWholeIntSpan) {
    Random::Seed(17);
    int negative = 0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        // This range holds 2^32 - 1 values, more than an int can count, so a span kept in an int
        // would overflow.
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        if (v < 0) ++negative;
    }
    EXPECT_NEAR(negative, kDraws / 2, kDraws / 50);
}

TEST(RandomTest, InsideUnitCircleIsUniformOverTheDisc) {
    Random::Seed(19);
    constexpr int kDraws = 100000;
    int inner = 0;
    std::array<int, 4> quadrants{};
    Vector2 sum(0.0f);
    for (int i = 0; i < kDraws; ++i) {
        Vector2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        if (p.x * p.x + p.y * p.y < 0.25f) ++inner;
        // Bit 0 is set for negative x and bit 1 for negative y, so (-0.3, 0.2) counts in quadrant
        // 1.
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
        sum += p;
    }
    // Uniform by area: the disc of radius 0.5 holds a quarter of the points (a uniform radius would
    // put half of them there).
    EXPECT_NEAR(inner, kDraws / 4, kDraws / 100);
    for (int count : quadrants) EXPECT_NEAR(count, kDraws / 4, kDraws / 100);
    EXPECT_NEAR(sum.x / kDraws, 0.0f, 0.01f);
    EXPECT_NEAR(sum.y / kDraws, 0.0f, 0.01f);
}

}  // namespace
}  // namespace engine
