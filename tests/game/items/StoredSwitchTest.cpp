/*
 * Tests a switch that works once and remembers it in the settings under its level and id. `Load`
 * stands for loading a level: it replaces the scene, builds the switch and steps once so it can
 * restore its state. `heard` records the events in order, which tells a restored switch from one
 * switched in play.
 */
#include "game/items/StoredSwitch.h"

#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A twig in level 4: switched in play, then the level loaded again.
class StoredSwitchTest : public testsupport::RuntimeTest {
protected:
    std::vector<std::string> heard;
    StoredSwitch* twig = nullptr;

    void Load(int level, const std::string& id = "Twig") {
        // The first call has no earlier scene of its own to unload. Afterwards the old `twig` is
        // not used again but replaced.
        if (twig != nullptr) runtime->UnloadScene(runtime->ActiveScene());
        LevelContext::SetCurrentLevelNumber(level);
        twig = Make("Twig")->AddComponent<StoredSwitch>();
        twig->id = id;
        // Listeners must be attached before the step, since a restored switch announces itself
        // during start-up.
        twig->OnSwitched.AddListener(twig, [this] { heard.push_back("switched"); });
        twig->OnSwitchedNow.AddListener(twig, [this] { heard.push_back("now"); });
        runtime->Step();
    }
};

TEST_F(StoredSwitchTest, ASwitchStaysSwitchedInItsLevelAndIsShownSoWhenLoadedAgain) {
    Load(4);
    EXPECT_TRUE(heard.empty());
    twig->Switch();
    twig->Switch();
    EXPECT_EQ(heard, (std::vector<std::string>{"switched", "now"})) << "once";
    EXPECT_EQ(engine::Settings::GetInt("4_Twig_SWITCHED", 0), 1);

    heard.clear();
    Load(4);
    EXPECT_TRUE(twig->IsSwitched());
    EXPECT_EQ(heard, std::vector<std::string>{"switched"}) << "shown as left, without its sound";

    heard.clear();
    Load(10);
    EXPECT_FALSE(twig->IsSwitched()) << "the next time round the levels it stands again";
    EXPECT_TRUE(heard.empty());
}

TEST_F(StoredSwitchTest, WithoutAnIdItWorksButKeepsNothing) {
    Load(4, "");
    EXPECT_TRUE(log.Contains("No ID was set for the switch on 'Twig'"));
    twig->Switch();
    EXPECT_EQ(heard, (std::vector<std::string>{"switched", "now"}));
    heard.clear();
    Load(4, "");
    EXPECT_FALSE(twig->IsSwitched());
}

}  // namespace
