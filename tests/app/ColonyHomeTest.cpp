// The colony's home: the swarm that walks in at the end of a level joins the colony's ants, as
// far as the room the colony's rank gives; the level-completed panel counts them in on a bar
// beside a badge that pops in once the panel is up, and the menu shows the same after a restart.
#include "app/Application.h"
#include "app/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/utilities/motions/ScaleToScaleMotion.h"
#include "tests/app/ShippedRunOptions.h"
#include "values/displays/ScriptableFloatUISlider.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ColonyHomeTest : public ::testing::Test {
protected:
    fs::path folder =
        fs::temp_directory_path() / ("antswarm-home-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string settings = (folder / "settings.db").string();

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    LaunchOptions Level1(double seconds) const {
        LaunchOptions options = apptest::ShippedHeadlessRun(settings);
        options.seconds = seconds;
        options.scene = "Level1";
        return options;
    }

    // The home bar under the object named `holder`'s "Home" row, or none.
    static ScriptableFloatUISlider* HomeBar(engine::Runtime& runtime, const std::string& holder) {
        for (auto* bar : runtime.FindAll<ScriptableFloatUISlider>(true)) {
            engine::Transform* home = bar->GetTransform()->Parent();
            if (home == nullptr || home->GetGameObject()->Name() != "Home" || home->Parent() == nullptr)
                continue;
            if (home->Parent()->GetGameObject()->Name() == holder) return bar;
        }
        return nullptr;
    }
};

// Twenty ants at home, room for thirty at rank 1, and a swarm of twelve walking in with the
// level's star, which raises the rank to 2 first: the room grows to sixty and all twelve fit.
TEST_F(ColonyHomeTest, TheSwarmJoinsTheColonyInTheRoomItsNewRankMadeAndBothSurviveARestart) {
    {
        engine::SettingsStore store;
        store.Open(settings);
        store.SetFloat("STARS_AMOUNT", 1);
        store.SetFloat("COLONY_ANTS_AMOUNT", 20);
        store.SetFloat("Followers_AMOUNT", 12);
        store.SetInt("Level1Tutorial_completed", 1);
    }
    Application play(Level1(4.0));
    std::vector<std::string> shown;
    bool completed = false;
    play.onFrame = [&](engine::Runtime& runtime) {
        if (!completed && engine::Time::GameTime() > 0.5f && KelvoKit::GameManager::Instance) {
            completed = true;
            KelvoKit::GameManager::Instance->LevelCompleted();
        }
        ScriptableFloatUISlider* bar = HomeBar(runtime, "LevelCompleted");
        if (bar == nullptr || !bar->GetGameObject()->ActiveInHierarchy()) return;
        const std::string& text = bar->amountTXT->GetText();
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    };
    ASSERT_EQ(play.Run(), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "20/30") << "what was at home, in rank 1's room";
    EXPECT_EQ(shown.back(), "32/60") << "twelve more, counted in against rank 2's room";
    {
        engine::SettingsStore store;
        store.Open(settings);
        EXPECT_FLOAT_EQ(store.GetFloat("COLONY_ANTS_AMOUNT", 0), 32);
        EXPECT_FLOAT_EQ(store.GetFloat("COLONY_ANTS_CAP_VALUE", 0), 60);
    }

    std::string menu;
    Application again(Level1(1.0));
    again.onFrame = [&menu](engine::Runtime& runtime) {
        for (auto* button : runtime.FindAll<engine::Button>()) {
            if (button->GetGameObject()->Name() == "MenuButton" && engine::Time::GameTime() > 0.5f &&
                menu.empty())
                button->Press();
        }
        if (ScriptableFloatUISlider* bar = HomeBar(runtime, "SettingsPage"); bar && bar->amountTXT)
            menu = bar->amountTXT->GetText();
    };
    ASSERT_EQ(again.Run(), 0);
    EXPECT_EQ(menu, "32/60") << "the menu's bar after a restart";
}

// The badge stays at zero scale while the panel comes up and pops in after it, each time the
// panel shows; Next shrinks it away with the panel.
TEST_F(ColonyHomeTest, TheHomeBadgePopsInAfterThePanelShowsAndShrinksAwayOnNext) {
    {
        engine::SettingsStore store;
        store.Open(settings);
        store.SetInt("Level1Tutorial_completed", 1);
    }
    Application play(Level1(3.0));
    std::vector<float> whileComing, afterPop;
    float afterNext = -1.0f;
    double completedAt = -1.0;
    play.onFrame = [&](engine::Runtime& runtime) {
        const double now = engine::Time::GameTime();
        if (completedAt < 0.0 && now > 0.5 && KelvoKit::GameManager::Instance) {
            completedAt = now;
            KelvoKit::GameManager::Instance->LevelCompleted();
            return;
        }
        if (completedAt < 0.0) return;
        ZUtilities::ScaleToScaleMotion* badge = nullptr;
        for (auto* pop : runtime.FindAll<ZUtilities::ScaleToScaleMotion>(true)) {
            if (pop->GetGameObject()->Name() == "Badge") badge = pop;
        }
        ASSERT_NE(badge, nullptr);
        const float scale = badge->GetTransform()->LocalScale().x;
        if (now - completedAt < 0.4) whileComing.push_back(scale);
        if (now - completedAt > 1.3 && now - completedAt < 1.9) afterPop.push_back(scale);
        if (now - completedAt > 2.0 && afterNext < 0.0) {
            for (auto* button : runtime.FindAll<engine::Button>()) {
                if (button->GetGameObject()->Name() == "Next") button->Press();
            }
            afterNext = 0.0f;
        }
        if (now - completedAt > 2.25 && afterNext == 0.0f) afterNext = scale + 1.0f;
    };
    ASSERT_EQ(play.Run(), 0);
    ASSERT_FALSE(whileComing.empty());
    for (float scale : whileComing) EXPECT_FLOAT_EQ(scale, 0.0f) << "hidden while the panel comes up";
    ASSERT_FALSE(afterPop.empty());
    for (float scale : afterPop) EXPECT_NEAR(scale, 1.0f, 0.05f) << "popped in";
    EXPECT_FLOAT_EQ(afterNext, 1.0f) << "shrunk to nothing on Next";
}

}  // namespace
