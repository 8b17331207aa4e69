/*
 * Pins down the data that selects and tunes an easing: the numbers behind MotionType, the four
 * optional blocks of EasingEquationsParameters, and the EasingType that pairs the two. The
 * constructors differ in how they treat a block that isn't given: the default and one-block forms
 * fill it in, while the four-block form leaves it empty.
 */
#include "kit/utilities/easing/EasingEquationsParameters.h"
#include "kit/utilities/easing/EasingType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

namespace {

using ZUtilities::EasingEquationsParameters;
using ZUtilities::EasingType;
using ZUtilities::MotionType;
using Parameters = EasingEquationsParameters;

TEST(EasingEquationsParametersTest, MotionTypeNumbersAreStored) {
    // Checked at build time: the underlying type must stay 32 bits and signed. The numbers below
    // matter to code that keeps a MotionType as an integer, since inserting an entry would shift
    // the ones after it.
    static_assert(std::is_same_v<std::underlying_type_t<MotionType>, std::int32_t>);
    EXPECT_EQ(static_cast<std::int32_t>(MotionType::Custom), 0);
    EXPECT_EQ(static_cast<std::int32_t>(MotionType::Linear), 1);
    EXPECT_EQ(static_cast<std::int32_t>(MotionType::EaseInOut), 4);
    EXPECT_EQ(static_cast<std::int32_t>(MotionType::EaseInOutBack), 7);
    EXPECT_EQ(static_cast<std::int32_t>(MotionType::EaseInElastic), 8);
    EXPECT_EQ(static_cast<std::int32_t>(MotionType::EaseInOutBounce), 13);
}

TEST(EasingEquationsParametersTest, DefaultHasEveryBlockWithItsDefault) {
    const Parameters p;
    // Must stop the test on failure, because the lines below dereference the optionals.
    ASSERT_TRUE(p.Custom && p.EaseInOut && p.EaseInOutBack && p.EaseInOutElastic);
    EXPECT_EQ(p.Custom->Curve, engine::AnimationCurve());
    EXPECT_EQ(p.Custom->Curve.Evaluate(0.25f), 0.25f);
    EXPECT_EQ(p.EaseInOut->EasingPower, 2);
    EXPECT_EQ(p.EaseInOutBack->BackPower, 1.5f);
    EXPECT_EQ(p.EaseInOutElastic->ElasticityPower, 0.5f);
    EXPECT_EQ(Parameters::EaseInOutParameters().EasingPower, 2);
    EXPECT_EQ(Parameters::EaseInOutBackParameters().BackPower, 1.5f);
    EXPECT_EQ(Parameters::EaseInOutElasticParameters().ElasticityPower, 0.5f);
}

TEST(EasingEquationsParametersTest, OneBlockConstructorsKeepTheGivenBlockAndDefaultTheRest) {
    const Parameters defaults;
    Parameters::CustomParameters custom;
    // Differs from the default curve, so a constructor that dropped its argument would fail the
    // comparison.
    custom.Curve = engine::AnimationCurve::Constant(0, 1, 0.5f);

    const Parameters withCustom(custom);
    // Comparing an optional with a plain value is also false when the optional is empty, so this
    // checks presence and content together.
    EXPECT_EQ(withCustom.Custom, custom);
    EXPECT_EQ(withCustom.EaseInOut, defaults.EaseInOut);
    EXPECT_EQ(withCustom.EaseInOutBack, defaults.EaseInOutBack);
    EXPECT_EQ(withCustom.EaseInOutElastic, defaults.EaseInOutElastic);

    const Parameters withPower(Parameters::EaseInOutParameters(4));
    EXPECT_EQ(withPower.EaseInOut->EasingPower, 4);
    EXPECT_EQ(withPower.Custom, defaults.Custom);
    EXPECT_EQ(withPower.EaseInOutElastic, defaults.EaseInOutElastic);

    const Parameters withBack(Parameters::EaseInOutBackParameters(3.0f));
    EXPECT_EQ(withBack.EaseInOutBack->BackPower, 3.0f);
    EXPECT_EQ(withBack.EaseInOut, defaults.EaseInOut);

    const Parameters withElastic(Parameters::EaseInOutElasticParameters(0.7f));
    EXPECT_EQ(withElastic.EaseInOutElastic->ElasticityPower, 0.7f);
    EXPECT_EQ(withElastic.EaseInOutBack, defaults.EaseInOutBack);
}

TEST(EasingEquationsParametersTest, FourBlockConstructorStoresThemUnchanged) {
    const Parameters p(std::nullopt, Parameters::EaseInOutParameters(5), std::nullopt,
                       Parameters::EaseInOutElasticParameters(0.3f));
    // An explicit nullopt stays empty instead of turning into a default block. This is how a
    // caller can build a set that lacks a block.
    EXPECT_FALSE(p.Custom.has_value());
    EXPECT_EQ(p.EaseInOut->EasingPower, 5);
    EXPECT_FALSE(p.EaseInOutBack.has_value());
    EXPECT_EQ(p.EaseInOutElastic->ElasticityPower, 0.3f);

    // Copies own their blocks: changing one leaves the other alone.
    Parameters copy = p;
    // The value 9 must not reach `p`, which would happen if the blocks were shared through a
    // pointer.
    copy.EaseInOut->EasingPower = 9;
    EXPECT_EQ(p.EaseInOut->EasingPower, 5);
}

TEST(EasingEquationsParametersTest, EasingTypeDefaultsToEaseInAndStoresWhatItIsGiven) {
    const EasingType byDefault;
    // The default is EaseIn and not the enumerator numbered 0, which is Custom, so zeroing the
    // field would not give the same result.
    EXPECT_EQ(byDefault.Easing, MotionType::EaseIn);
    // On the left `Parameters` is the member of EasingType; on the right it is the alias declared
    // at the top.
    EXPECT_EQ(byDefault.Parameters, Parameters());

    const EasingType given(MotionType::EaseOutElastic,
                           Parameters(Parameters::EaseInOutElasticParameters(0.6f)));
    EXPECT_EQ(given.Easing, MotionType::EaseOutElastic);
    EXPECT_EQ(given.Parameters.EaseInOutElastic->ElasticityPower, 0.6f);
}

}  // namespace
