/*
 * Checks the colour, alpha and active state a ScreenFader leaves on its image. The fixture puts a
 * transparent white image and the fader on separate objects; tests start a fade, let StepFor
 * advance time where the fade takes any, and read the image back. Expected alphas follow the
 * square of the fade's progress.
 */
#include "app/ScreenFader.h"
#include "engine/ui/Image.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

namespace {

using ZUtilities::ScreenFader;

// An eighth is exact in binary floating point, so steps add up without rounding.
constexpr float kStep = 0.125f;

class ScreenFaderTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        image = Make("Fader")->AddComponent<engine::Image>();
        // White, so that the zero red and blue expected after Show must have been written by the
        // fader.
        image->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
        fader = Make("Fades")->AddComponent<ScreenFader>();
        fader->faderIMG = image;
        runtime->Step();
    }
    // Frames of `kStep` seconds, so that fades land on exact fractions of their duration.
    void StepFor(float seconds) {
        // A remainder below 1e-6 counts as none: 0.5 s runs four frames, 0 s runs none.
        for (float left = seconds; left > 1e-6f; left -= kStep) runtime->StepFrame(kStep);
    }
    bool ImageActive() const { return image->GetGameObject()->ActiveSelf(); }

    engine::Image* image = nullptr;
    ScreenFader* fader = nullptr;
};

TEST_F(ScreenFaderTest, ShowEasesInQuadratically) {
    struct Sample {
        // `after` counts from the previous sample, not from Show; alpha is the square of the
        // summed time, as in 0.75 * 0.75 = 0.5625.
        float after, alpha;
    };
    const Sample samples[] = {
        {0.0f, 0.0f}, {0.25f, 0.0625f}, {0.25f, 0.25f}, {0.25f, 0.5625f}, {0.25f, 1.0f}};
    fader->Show(1.0f);
    float elapsed = 0.0f;
    for (const Sample& s : samples) {
        StepFor(s.after);
        elapsed += s.after;
        EXPECT_NEAR(image->color.a, s.alpha, 1e-4f) << "after " << elapsed << " s";
    }
    // Colour from the fader, not from the image.
    EXPECT_FLOAT_EQ(image->color.r, 0.0f);
    EXPECT_FLOAT_EQ(image->color.b, 0.0f);
    EXPECT_FALSE(fader->IsFading());
    EXPECT_TRUE(ImageActive());
}

TEST_F(ScreenFaderTest, HideZeroClearsAndSwitchesOffAtOnce) {
    image->color.a = 1.0f;
    fader->Hide(0.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FALSE(ImageActive());
    EXPECT_FALSE(fader->IsFading());
}

TEST_F(ScreenFaderTest, AFadeStartedHalfwayGoesOnFromTheAlphaReached) {
    fader->Show(1.0f);
    StepFor(0.5f);
    ASSERT_NEAR(image->color.a, 0.25f, 1e-4f);
    fader->Hide(1.0f);
    StepFor(0.5f);
    // Halfway through Hide the eased progress is 0.5 * 0.5 = 0.25, so three quarters of the
    // starting 0.25 remain: 0.1875.
    EXPECT_NEAR(image->color.a, 0.25f * (1.0f - 0.25f), 1e-4f);
    // Hide needs only 0.5 s more; the rest would expose a Show still running.
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);  // the replaced Show never comes back
    EXPECT_FALSE(ImageActive());
}

TEST_F(ScreenFaderTest, SetColorTakesEffectAtTheNextStep) {
    image->GetGameObject()->SetActive(false);
    fader->Show(1.0f);
    EXPECT_TRUE(ImageActive());
    fader->SetColor(engine::Color(1.0f, 0.5f, 0.25f, 0.1f));
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);
    EXPECT_FLOAT_EQ(image->color.b, 0.25f);
    EXPECT_NEAR(image->color.a, 0.25f, 1e-4f);  // the colour's own alpha plays no part
}

TEST_F(ScreenFaderTest, AFaderOnItsOwnSwitchedOffImageStillFades) {
    ScreenFader* own = image->GetGameObject()->AddComponent<ScreenFader>();
    own->faderIMG = image;
    // This switches off the fader's own object too, so Show has to work from there.
    image->GetGameObject()->SetActive(false);
    own->Show(0.5f);
    EXPECT_TRUE(own->IsFading());
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    own->Hide(0.25f);
    StepFor(0.25f);
    EXPECT_FALSE(ImageActive());
}

TEST_F(ScreenFaderTest, WithoutAnImageItOnlyComplains) {
    fader->faderIMG = nullptr;
    fader->Show(1.0f);
    EXPECT_FALSE(fader->IsFading());
    EXPECT_TRUE(log.Contains("ScreenFader: no fader image"));
}

}  // namespace
