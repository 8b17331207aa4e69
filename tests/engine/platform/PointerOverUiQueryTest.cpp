/*
 * Checks the hook through which other code asks whether the pointer is over the UI. The installed
 * callback is static state, so the fixture clears it after each test, and with none installed the
 * answer is false.
 */
#include <gtest/gtest.h>

#include "engine/core/StaticState.h"
#include "engine/platform/PointerOverUiQuery.h"

namespace {

class PointerOverUiQueryTest : public ::testing::Test {
protected:
    void TearDown() override { engine::StaticState::ResetAll(); }
};

TEST_F(PointerOverUiQueryTest, FalseWithoutAnInstalledQuery) {
    EXPECT_FALSE(engine::PointerOverUiQuery::IsInstalled());
    EXPECT_FALSE(engine::PointerOverUiQuery::IsPointerOverUi());
}

TEST_F(PointerOverUiQueryTest, AsksTheInstalledQueryEveryTime) {
    bool over = true;
    engine::PointerOverUiQuery::Install([&] { return over; });
    EXPECT_TRUE(engine::PointerOverUiQuery::IsPointerOverUi());
    // Changes the captured variable without installing again, so an answer remembered from the
    // first call would fail here.
    over = false;
    EXPECT_FALSE(engine::PointerOverUiQuery::IsPointerOverUi());
}

TEST_F(PointerOverUiQueryTest, UninstallAndResetRemoveTheQuery) {
    engine::PointerOverUiQuery::Install([] { return true; });
    engine::PointerOverUiQuery::Uninstall();
    EXPECT_FALSE(engine::PointerOverUiQuery::IsPointerOverUi());

    // Installs again because the uninstall above already removed the query; the reset needs one of
    // its own to clear.
    engine::PointerOverUiQuery::Install([] { return true; });
    engine::StaticState::ResetAll();
    EXPECT_FALSE(engine::PointerOverUiQuery::IsInstalled());
    EXPECT_FALSE(engine::PointerOverUiQuery::IsPointerOverUi());
}

}  // namespace
