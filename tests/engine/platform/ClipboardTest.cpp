/*
 * Checks both ways the clipboard can work: holding the text itself, or passing reads and writes to
 * a pair of installed callbacks. Its state is static and outlives a test, so the fixture resets it
 * after each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/StaticState.h"
#include "engine/platform/Clipboard.h"

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    // Some tests install callbacks that capture their locals by reference. Without this reset the
    // next test could call into variables that no longer exist.
    void TearDown() override { engine::StaticState::ResetAll(); }
};

TEST_F(ClipboardTest, InMemoryClipboardKeepsTheLastText) {
    EXPECT_EQ(engine::Clipboard::GetText(), "");
    engine::Clipboard::SetText("first");
    engine::Clipboard::SetText("second");
    EXPECT_EQ(engine::Clipboard::GetText(), "second");
}

TEST_F(ClipboardTest, BackendReceivesTextAndAnswersReads) {
    std::string platform = "from the platform";
    engine::Clipboard::SetText("in memory");
    engine::Clipboard::SetBackend([&](const std::string& text) { platform = text; },
                                  [&] { return platform; });

    EXPECT_TRUE(engine::Clipboard::HasBackend());
    // Installing a backend does not hand it the text set earlier: the read now answers from the
    // callback, and "in memory" is no longer seen.
    EXPECT_EQ(engine::Clipboard::GetText(), "from the platform");
    engine::Clipboard::SetText("copied");
    EXPECT_EQ(platform, "copied");
    EXPECT_EQ(engine::Clipboard::GetText(), "copied");
}

TEST_F(ClipboardTest, IncompleteBackendFallsBackToMemory) {
    std::string platform;
    engine::Clipboard::SetText("kept");
    engine::Clipboard::SetBackend([&](const std::string& text) { platform = text; }, nullptr);

    EXPECT_FALSE(engine::Clipboard::HasBackend());
    EXPECT_EQ(engine::Clipboard::GetText(), "kept");
    engine::Clipboard::SetText("still in memory");
    // The write callback alone is not used either. Half a pair would send text to a place it could
    // not be read back from.
    EXPECT_EQ(platform, "");
    EXPECT_EQ(engine::Clipboard::GetText(), "still in memory");
}

TEST_F(ClipboardTest, StaticStateResetClearsTextAndBackend) {
    std::string platform;
    engine::Clipboard::SetText("old");
    engine::Clipboard::SetBackend([&](const std::string& text) { platform = text; },
                                  [&] { return platform; });

    engine::StaticState::ResetAll();

    EXPECT_FALSE(engine::Clipboard::HasBackend());
    EXPECT_EQ(engine::Clipboard::GetText(), "");
}

}  // namespace
