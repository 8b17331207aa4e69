/*
 * Checks the easing curves in MotionEquations both directly and through GetEaseFloat, which picks
 * an equation by MotionType and hands it the matching parameter block. Fixed numbers anchor the
 * formulas, then properties such as end points, mirror symmetry and continuity cover the values
 * between them. The remaining tests deal with dispatch: which block a type reads, what an unlisted
 * type number yields, and how a missing block is logged and replaced by linear easing.
 */
#include "kit/utilities/easing/MotionEquations.h"

#include "engine/core/LogCapture.h"
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using ZUtilities::EasingEquationsParameters;
using ZUtilities::EasingType;
using ZUtilities::MotionEquations;
using ZUtilities::MotionType;
using Parameters = EasingEquationsParameters;

// This helper and the two after it use the one-block constructors, so the other blocks hold
// defaults and the result suits every listed type.
Parameters Power(int power) { return Parameters(Parameters::EaseInOutParameters(power)); }
Parameters Back(float back) { return Parameters(Parameters::EaseInOutBackParameters(back)); }
Parameters Elastic(float elasticity) {
    return Parameters(Parameters::EaseInOutElasticParameters(elasticity));
}
Parameters NoBlocks() { return Parameters(std::nullopt, std::nullopt, std::nullopt, std::nullopt); }

// MotionType has a fixed 32-bit underlying type, so casting a number that names no enumerator is
// well defined and can be used to test unlisted values.
MotionType TypeNumber(std::int32_t number) { return static_cast<MotionType>(number); }

std::string Name(MotionType type) { return "type " + std::to_string(static_cast<std::int32_t>(type)); }

// Expected values are written as numbers instead of being computed by the equations, so a change
// to a formula shows here. EaseInOut at 0.25 with power 3, for example, doubles t to 0.5, cubes it
// to 0.125 and halves that to 0.0625; at 0.75 the mirrored half gives 1 - 0.0625 = 0.9375.
TEST(MotionEquationsTest, KnownValues) {
    struct Case {
        MotionType type;
        float t;
        Parameters parameters;
        float expected;
    };
    // EaseInBack at 0.5 with 1.5 is 0.25 * (2.5 * 0.5 - 1.5) = -0.0625, a dip below zero.
    // EaseInElastic at 0.8 with 0.7 has the envelope 2^-2 = 0.25 and a wave at half height, giving
    // -0.125. The EaseOutBounce rows at 0.2, 0.5 and 0.6, 0.8, and 0.95 reach all four arcs; in
    // the first, 2.75 * 2.75 * 0.04 = 0.3025. EaseInBounce at 0.5 is then 1 - 0.765625 = 0.234375,
    // and EaseInOutBounce at 0.25 is half of that.
    const Case cases[] = {
        {MotionType::Linear, 0.3f, Parameters(), 0.3f},
        {MotionType::Linear, 1.7f, Parameters(), 1.7f},  // never clamped
        {MotionType::EaseIn, 0.5f, Power(2), 0.25f},
        {MotionType::EaseIn, 0.5f, Power(3), 0.125f},
        {MotionType::EaseIn, -0.5f, Power(2), 0.25f},
        {MotionType::EaseIn, 1.5f, Power(2), 2.25f},
        {MotionType::EaseOut, 0.5f, Power(2), 0.75f},
        {MotionType::EaseOut, 0.5f, Power(3), 0.875f},  // odd power folded by the absolute value
        {MotionType::EaseInOut, 0.5f, Power(2), 0.5f},
        {MotionType::EaseInOut, 0.25f, Power(3), 0.0625f},
        {MotionType::EaseInOut, 0.75f, Power(3), 0.9375f},
        {MotionType::EaseInOut, 0.25f, Power(2), 0.125f},
        {MotionType::EaseInBack, 0.5f, Back(1.5f), -0.0625f},
        {MotionType::EaseOutBack, 0.5f, Back(1.5f), 1.0625f},
        {MotionType::EaseOutBack, 0.5f, Back(0.0f), 0.875f},  // no pull-back: cubic out
        {MotionType::EaseInOutBack, 0.5f, Back(1.5f), 0.5f},
        {MotionType::EaseInOutBack, 0.5f, Back(0.0f), 0.5f},
        {MotionType::EaseInOutBack, 0.5f, Back(4.0f), 0.5f},
        {MotionType::EaseInOutBack, 0.25f, Back(1.5f), -0.08046875f},
        {MotionType::EaseInOutBack, 0.75f, Back(1.5f), 1.08046875f},
        {MotionType::EaseInElastic, 0.5f, Elastic(0.5f), 0.03125f},
        {MotionType::EaseOutElastic, 0.5f, Elastic(0.5f), 0.96875f},
        {MotionType::EaseInOutElastic, 0.25f, Elastic(0.5f), 0.015625f},
        {MotionType::EaseInOutElastic, 0.5f, Elastic(0.5f), 0.5f},
        {MotionType::EaseInElastic, 0.35f, Elastic(0.3f), 0.009954394f},
        {MotionType::EaseOutElastic, 0.35f, Elastic(0.3f), 1.088388f},
        {MotionType::EaseInOutElastic, 0.35f, Elastic(0.3f), -0.05631055f},
        {MotionType::EaseInOutElastic, 0.8f, Elastic(0.3f), 0.995129f},
        {MotionType::EaseInElastic, 0.8f, Elastic(0.7f), -0.125f},
        {MotionType::EaseOutElastic, 0.1f, Elastic(0.7f), 1.25f},
        {MotionType::EaseInOutElastic, 0.35f, Elastic(0.7f), 0.0625f},
        {MotionType::EaseOutBounce, 0.2f, Parameters(), 0.3025f},
        {MotionType::EaseOutBounce, 0.5f, Parameters(), 0.765625f},
        {MotionType::EaseOutBounce, 0.6f, Parameters(), 0.7725f},
        {MotionType::EaseOutBounce, 0.8f, Parameters(), 0.94f},
        {MotionType::EaseOutBounce, 0.95f, Parameters(), 0.98453125f},
        {MotionType::EaseInBounce, 0.5f, Parameters(), 0.234375f},
        {MotionType::EaseInOutBounce, 0.25f, Parameters(), 0.1171875f},
        {MotionType::EaseInOutBounce, 0.75f, Parameters(), 0.8828125f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MotionEquations::GetEaseFloat(c.t, c.type, c.parameters), c.expected, 2e-6f)
            << Name(c.type) << " at t " << c.t;
    }
}

// Each listed type runs against each setting, including settings for another family, which must
// not disturb its ends. Custom passes because these settings all carry the default curve.
TEST(MotionEquationsTest, EveryTypeGoesFromZeroToOne) {
    const Parameters settings[] = {Parameters(), Power(3),      Power(5),     Back(0.5f),
                                   Back(3.0f),   Elastic(0.3f), Elastic(0.7f)};
    for (std::int32_t number = 0; number <= 13; ++number) {
        for (const Parameters& parameters : settings) {
            SCOPED_TRACE(Name(TypeNumber(number)));
            EXPECT_NEAR(MotionEquations::GetEaseFloat(0.0f, TypeNumber(number), parameters), 0.0f, 1e-6f);
            EXPECT_NEAR(MotionEquations::GetEaseFloat(1.0f, TypeNumber(number), parameters), 1.0f, 1e-6f);
        }
    }
    // The elastic envelope falls only to 2^-10, about 0.001, at its quiet end, so the formula
    // alone would miss the exact value there. Elasticity 1.0 is in the list because the wave's
    // period, 1 - elasticity, is then zero.
    for (float e : {0.0f, 0.3f, 0.5f, 0.7f, 0.95f, 1.0f}) {
        for (auto equation : {&MotionEquations::EaseInElastic, &MotionEquations::EaseOutElastic,
                              &MotionEquations::EaseInOutElastic}) {
            EXPECT_EQ(equation(0.0f, e), 0.0f);  // exactly, not merely near
            EXPECT_EQ(equation(1.0f, e), 1.0f);
        }
    }
    EXPECT_EQ(MotionEquations::EaseOutBounce(1.0f), 1.0f);
}

// An Out curve is its In curve turned by half a circle: Out(t) = 1 - In(1 - t). For an InOut curve
// the same rule applied to itself forces the value 0.5 at t = 0.5. The steps run from 0.05 to
// 0.95, as the ends have their own test.
TEST(MotionEquationsTest, OutMirrorsInAndInOutIsSymmetric) {
    for (int step = 1; step < 20; ++step) {
        const float t = static_cast<float>(step) / 20.0f;
        SCOPED_TRACE(::testing::Message() << "t " << t);
        EXPECT_NEAR(MotionEquations::EaseOut(t, 2), 1.0f - MotionEquations::EaseIn(1.0f - t, 2), 1e-6f);
        EXPECT_NEAR(MotionEquations::EaseOutBack(t, 1.7f), 1.0f - MotionEquations::EaseInBack(1.0f - t, 1.7f),
                    1e-5f);
        EXPECT_NEAR(MotionEquations::EaseOutElastic(t, 0.6f),
                    1.0f - MotionEquations::EaseInElastic(1.0f - t, 0.6f), 1e-5f);
        EXPECT_NEAR(MotionEquations::EaseOutBounce(t), 1.0f - MotionEquations::EaseInBounce(1.0f - t), 1e-6f);

        // Both an even and an odd power are tried, because a negative base keeps its sign only
        // under an odd one and the second half must come out right for both.
        EXPECT_NEAR(MotionEquations::EaseInOut(t, 4), 1.0f - MotionEquations::EaseInOut(1.0f - t, 4), 1e-6f);
        EXPECT_NEAR(MotionEquations::EaseInOut(t, 3), 1.0f - MotionEquations::EaseInOut(1.0f - t, 3), 1e-6f);
        EXPECT_NEAR(MotionEquations::EaseInOutBack(t, 2.0f),
                    1.0f - MotionEquations::EaseInOutBack(1.0f - t, 2.0f), 1e-5f);
        EXPECT_NEAR(MotionEquations::EaseInOutBounce(t), 1.0f - MotionEquations::EaseInOutBounce(1.0f - t),
                    1e-6f);
    }
}

TEST(MotionEquationsTest, BounceIsContinuousAtItsBreakpoints) {
    for (float edge : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        // nextafter gives the closest float below the edge, so the two calls sit on either side of
        // the switch between arcs. At 1 / 2.75 the first arc ends at 7.5625 / 7.5625 = 1, and the
        // second starts at 0.25 + 0.75 = 1.
        const float before = MotionEquations::EaseOutBounce(std::nextafter(edge, 0.0f));
        const float at = MotionEquations::EaseOutBounce(edge);
        EXPECT_NEAR(before, 1.0f, 1e-5f) << edge;  // each arc lands on the floor...
        EXPECT_NEAR(at, 1.0f, 1e-5f) << edge;      // ...where the next one takes off
    }
}

// An unlisted number gives 0 and not t, unlike a missing block, which falls back to linear easing.
// The list holds both neighbours of the valid range 0 to 13 and both limits of the integer type.
TEST(MotionEquationsTest, TypeNumbersOutsideTheListYieldZero) {
    engine::LogCapture log;
    for (std::int32_t number : {14, 15, 100, -1, std::numeric_limits<std::int32_t>::max(),
                                std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(MotionEquations::GetEaseFloat(0.7f, TypeNumber(number), Parameters()), 0.0f) << number;
        // Even at t = 1, with null parameters, the result stays 0, so the type is what decides
        // here.
        EXPECT_EQ(MotionEquations::GetEaseFloat(1.0f, TypeNumber(number), nullptr), 0.0f) << number;
        EXPECT_EQ(MotionEquations::GetEaseFloat(0.7f, EasingType(TypeNumber(number), Parameters())), 0.0f)
            << number;
    }
}

// These types read no block, so null and a set of empty blocks must both work without an error
// being logged. Results are compared exactly, since dispatch should add no arithmetic of its own.
TEST(MotionEquationsTest, LinearAndBounceNeedNoParameters) {
    engine::LogCapture log;
    const Parameters empty = NoBlocks();
    for (float t : {0.0f, 0.3f, 0.5f, 0.81f, 1.0f}) {
        EXPECT_EQ(MotionEquations::GetEaseFloat(t, MotionType::Linear, nullptr), t);
        EXPECT_EQ(MotionEquations::GetEaseFloat(t, MotionType::Linear, empty), t);
        EXPECT_EQ(MotionEquations::GetEaseFloat(t, MotionType::EaseInBounce, nullptr),
                  MotionEquations::EaseInBounce(t));
        EXPECT_EQ(MotionEquations::GetEaseFloat(t, MotionType::EaseOutBounce, empty),
                  MotionEquations::EaseOutBounce(t));
        EXPECT_EQ(MotionEquations::GetEaseFloat(t, MotionType::EaseInOutBounce, nullptr),
                  MotionEquations::EaseInOutBounce(t));
    }
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

// The fallback returns t itself, so an animation with incomplete settings still runs from 0 to 1,
// and each call logs one error that names the type and the block it wanted.
TEST(MotionEquationsTest, MissingBlockIsReportedAndEasesLinearly) {
    struct Case {
        MotionType type;
        const char* typeName;
        const char* block;
        Parameters withoutIt;  // every other block present
    };
    // The Custom, EaseIn, EaseOutBack and EaseInOutElastic rows lack just the block they read,
    // which shows that the other blocks are no substitute. The rows using NoBlocks() lack all
    // four.
    const Case cases[] = {
        {MotionType::Custom, "Custom", "Custom",
         Parameters(std::nullopt, Parameters::EaseInOutParameters(), Parameters::EaseInOutBackParameters(),
                    Parameters::EaseInOutElasticParameters())},
        {MotionType::EaseIn, "EaseIn", "EaseInOut",
         Parameters(Parameters::CustomParameters(), std::nullopt, Parameters::EaseInOutBackParameters(),
                    Parameters::EaseInOutElasticParameters())},
        {MotionType::EaseOut, "EaseOut", "EaseInOut", NoBlocks()},
        {MotionType::EaseInOut, "EaseInOut", "EaseInOut", NoBlocks()},
        {MotionType::EaseInBack, "EaseInBack", "EaseInOutBack", NoBlocks()},
        {MotionType::EaseOutBack, "EaseOutBack", "EaseInOutBack",
         Parameters(Parameters::CustomParameters(), Parameters::EaseInOutParameters(), std::nullopt,
                    Parameters::EaseInOutElasticParameters())},
        {MotionType::EaseInOutBack, "EaseInOutBack", "EaseInOutBack", NoBlocks()},
        {MotionType::EaseInElastic, "EaseInElastic", "EaseInOutElastic", NoBlocks()},
        {MotionType::EaseOutElastic, "EaseOutElastic", "EaseInOutElastic", NoBlocks()},
        {MotionType::EaseInOutElastic, "EaseInOutElastic", "EaseInOutElastic",
         Parameters(Parameters::CustomParameters(), Parameters::EaseInOutParameters(),
                    Parameters::EaseInOutBackParameters(), std::nullopt)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        {
            // The inner scope ends this capture before the next one starts, so the null call below
            // is counted from zero.
            engine::LogCapture log;
            EXPECT_EQ(MotionEquations::GetEaseFloat(0.3f, c.type, c.withoutIt), 0.3f);
            EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
            // The leading space and the words after each name make the match exact: " EaseIn
            // reads" is not found in a message about EaseInOut, nor "EaseInOut parameters" in one
            // about EaseInOutBack.
            EXPECT_TRUE(
                log.Contains(std::string(" ") + c.typeName + " reads the " + c.block + " parameters"));
        }
        engine::LogCapture log;
        EXPECT_EQ(MotionEquations::GetEaseFloat(1.0f, c.type, nullptr), 1.0f);
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
    }
}

// Tests the choice of block, not the formulas: expected values come from calling each equation
// directly with the number its block holds. The settings 3, 2.5 and 0.65 differ from the defaults
// 2, 1.5 and 0.5, so falling back to a default block would show.
TEST(MotionEquationsTest, EachTypeReadsTheBlockOfItsFamily) {
    const Parameters parameters(Parameters::CustomParameters(), Parameters::EaseInOutParameters(3),
                                Parameters::EaseInOutBackParameters(2.5f),
                                Parameters::EaseInOutElasticParameters(0.65f));
    Parameters withCurve = parameters;
    withCurve.Custom->Curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    const float t = 0.3f;
    struct Case {
        MotionType type;
        float expected;
    };
    const Case cases[] = {
        {MotionType::Custom, withCurve.Custom->Curve.Evaluate(t)},
        {MotionType::EaseIn, MotionEquations::EaseIn(t, 3)},
        {MotionType::EaseOut, MotionEquations::EaseOut(t, 3)},
        {MotionType::EaseInOut, MotionEquations::EaseInOut(t, 3)},
        {MotionType::EaseInBack, MotionEquations::EaseInBack(t, 2.5f)},
        {MotionType::EaseOutBack, MotionEquations::EaseOutBack(t, 2.5f)},
        {MotionType::EaseInOutBack, MotionEquations::EaseInOutBack(t, 2.5f)},
        {MotionType::EaseInElastic, MotionEquations::EaseInElastic(t, 0.65f)},
        {MotionType::EaseOutElastic, MotionEquations::EaseOutElastic(t, 0.65f)},
        {MotionType::EaseInOutElastic, MotionEquations::EaseInOutElastic(t, 0.65f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MotionEquations::GetEaseFloat(t, c.type, withCurve), c.expected) << Name(c.type);
        EXPECT_EQ(MotionEquations::GetEaseFloat(t, EasingType(c.type, withCurve)), c.expected)
            << Name(c.type);
    }
    // Smoothstep is 3t^2 - 2t^3, so 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(MotionEquations::GetEaseFloat(0.25f, MotionType::Custom, withCurve), 0.15625f,
                1e-6f);  // smoothstep
}

// Custom is exempt from the zero-to-one rule: a flat curve returns 0.4 at both ends. The last
// check goes past t = 1 on a line from (0, 0) to (4, 8), whose slope of 2 turns 2 into 4.
TEST(MotionEquationsTest, CustomIsWhateverTheCurveHolds) {
    EXPECT_NEAR(MotionEquations::GetEaseFloat(0.3f, MotionType::Custom, Parameters()), 0.3f, 1e-6f);
    Parameters::CustomParameters flat;
    flat.Curve = engine::AnimationCurve::Constant(0, 1, 0.4f);
    const Parameters parameters(flat);
    EXPECT_EQ(MotionEquations::GetEaseFloat(0.0f, MotionType::Custom, parameters), 0.4f);
    EXPECT_EQ(MotionEquations::GetEaseFloat(1.0f, MotionType::Custom, parameters), 0.4f);
    EXPECT_EQ(MotionEquations::Custom(2.0f, engine::AnimationCurve::Linear(0, 0, 4, 8)), 4.0f);
}

// The period is 1 - elasticity and divides the angle of the wave, so it must not reach zero. Both
// offsets of 1e-7 survive rounding to float, which gives a tiny positive and a tiny negative
// period besides the zero one.
TEST(MotionEquationsTest, ElasticityOfOneStaysFinite) {
    for (float e : {1.0f, 1.0f - 1e-7f, 1.0f + 1e-7f}) {
        for (int step = 1; step < 50; ++step) {
            const float t = static_cast<float>(step) / 50.0f;
            for (auto equation : {&MotionEquations::EaseInElastic, &MotionEquations::EaseOutElastic,
                                  &MotionEquations::EaseInOutElastic}) {
                const float value = equation(t, e);
                ASSERT_TRUE(std::isfinite(value)) << "t " << t << " elasticity " << e;
                // The swing never exceeds the exponential envelope of amplitude 1 around 0 or 1.
                EXPECT_GE(value, -1.0f);
                EXPECT_LE(value, 2.0f);
            }
        }
    }
    // Just inside the guard the formula is left alone: period 0.002 wobbles, it does not blow up.
    const float nearOne = MotionEquations::EaseOutElastic(0.3f, 0.998f);
    EXPECT_TRUE(std::isfinite(nearOne));
    // A different result from elasticity 1 proves that 0.998 still goes through the wave formula,
    // so widening the guard to cover it would fail here.
    EXPECT_NE(nearOne, MotionEquations::EaseOutElastic(0.3f, 1.0f));
}

}  // namespace
