/*
 * Checks the static screen description: its defaults, how the safe area relates to the size, which
 * values are refused and what a reset restores. Each test changes shared state, so the fixture
 * puts the defaults back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Screen.h"

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void TearDown() override { engine::StaticState::ResetAll(); }
};

void ExpectRect(const engine::Rect& rect, float x, float y, float width, float height) {
    EXPECT_FLOAT_EQ(rect.x, x);
    EXPECT_FLOAT_EQ(rect.y, y);
    EXPECT_FLOAT_EQ(rect.width, width);
    EXPECT_FLOAT_EQ(rect.height, height);
}

TEST_F(ScreenTest, DefaultsToPortraitPhoneWithWholeScreenSafeArea) {
    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_EQ(engine::Screen::Height(), 1920);
    EXPECT_FLOAT_EQ(engine::Screen::Dpi(), 420.0f);
    ExpectRect(engine::Screen::SafeArea(), 0, 0, 1080, 1920);
}

TEST_F(ScreenTest, SafeAreaFollowsSizeUntilSetExplicitly) {
    engine::Screen::SetSize(1920, 1080);
    ExpectRect(engine::Screen::SafeArea(), 0, 0, 1920, 1080);

    // From here the safe area no longer follows the size. It stays 1920 wide even when the screen
    // shrinks to 800 by 600, as it is neither clamped nor scaled.
    engine::Screen::SetSafeArea({0, 60, 1920, 960});
    engine::Screen::SetSize(800, 600);
    EXPECT_EQ(engine::Screen::Width(), 800);
    EXPECT_EQ(engine::Screen::Height(), 600);
    ExpectRect(engine::Screen::SafeArea(), 0, 60, 1920, 960);
}

TEST_F(ScreenTest, RefusesEmptySizeAndNonPositiveDpi) {
    engine::LogCapture log;
    // One empty side refuses the whole call: the valid height of 500 is not taken either, and the
    // height stays 1920.
    engine::Screen::SetSize(0, 500);
    EXPECT_TRUE(log.Contains("Screen::SetSize"));
    engine::Screen::SetDpi(0.0f);
    engine::Screen::SetDpi(-3.0f);
    EXPECT_TRUE(log.Contains("Screen::SetDpi"));

    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_EQ(engine::Screen::Height(), 1920);
    EXPECT_FLOAT_EQ(engine::Screen::Dpi(), 420.0f);
}

TEST_F(ScreenTest, StaticStateResetRestoresDefaults) {
    // All three values are moved off their defaults first, so each check after the reset can fail
    // by itself.
    engine::Screen::SetSize(2048, 1536);
    engine::Screen::SetDpi(264.0f);
    engine::Screen::SetSafeArea({10, 10, 100, 100});

    engine::StaticState::ResetAll();

    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_EQ(engine::Screen::Height(), 1920);
    EXPECT_FLOAT_EQ(engine::Screen::Dpi(), 420.0f);
    ExpectRect(engine::Screen::SafeArea(), 0, 0, 1080, 1920);
}

}  // namespace
