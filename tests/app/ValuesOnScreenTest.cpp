#include "app/Application.h"
#include "app/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/InteractableAreaUI.h"
#include "kit/casual/consumables/ConsumablesManager.h"
#include "tests/app/ShippedRunOptions.h"
#include "values/displays/AccumulatedXPUISlider.h"
#include "values/displays/LevelExpUISlider.h"
#include "values/displays/ScriptableFloatUIText.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ValuesOnScreenTest : public ::testing::Test {
protected:
    fs::path folder =
        fs::temp_directory_path() / ("antswarm-values-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string settings = (folder / "settings.db").string();

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    LaunchOptions Options(double seconds, bool headless = true) const {
        LaunchOptions options = apptest::ShippedHeadlessRun(settings);
        options.headless = headless;
        options.seconds = seconds;
        return options;
    }
};

TEST_F(ValuesOnScreenTest, CoinsExperienceAndThePlayerLevelSurviveQuittingAndStartingAgain) {
    LaunchOptions first = Options(110.0);
    // A phone's 30 frames a second: the level plays the same in half the frames.
    first.frameDt = 1.0 / 30.0;
    first.autoplay = true;
    Application play(first);
    std::vector<std::string> coinTexts;
    play.onFrame = [&coinTexts](engine::Runtime& runtime) {
        for (auto* bar : runtime.FindAll<VEzidudEdevIro::ConsumableBar>(true)) {
            const std::string& shown = bar->AmountTXT()->GetText();
            if (coinTexts.empty() || coinTexts.back() != shown) coinTexts.push_back(shown);
        }
    };
    ASSERT_EQ(play.Run(), 0);
    // The completed panel counts the coins up from what there was to the new total.
    ASSERT_GE(coinTexts.size(), 3u);
    EXPECT_EQ(coinTexts.front(), "0");
    EXPECT_EQ(coinTexts.back(), "25");
    {
        engine::SettingsStore store;
        store.Open(settings);
        EXPECT_FLOAT_EQ(store.GetFloat("CONSUMABLE_coins_UNITS", 0), 25) << "20 coins and 5 for level 1";
        EXPECT_FLOAT_EQ(store.GetFloat("TOTAL_XP_AMOUNT", 0), 150);
        EXPECT_FLOAT_EQ(store.GetFloat("PLAYER_LEVEL_AMOUNT", 0), 2) << "150 experience passes level 2's 100";
    }
    float coins = -1, level = -1, total = -1;
    Application again(Options(0.5));
    again.onFrame = [&](engine::Runtime& runtime) {
        if (auto* registry = VEzidudEdevIro::ConsumablesManager::Instance.Get()) {
            coins = registry->GetConsumableUnits("coins");
        }
        for (auto* bar : runtime.FindAll<AccumulatedXPUISlider>(true)) {
            level = bar->GetScriptableFloat()->GetValue();
            total = bar->xpLink->GetCurrentXP();
        }
    };
    ASSERT_EQ(again.Run(), 0);
    EXPECT_FLOAT_EQ(coins, 25);
    EXPECT_FLOAT_EQ(level, 2);
    EXPECT_FLOAT_EQ(total, 150);
}

// The colony rank: a star for a level raises it from 1 to 2 (a star was stored from before),
// counted on the panel's bar through a full bar into the next rank's; after a restart the menu's
// bar and badge show the stored rank and stars.
TEST_F(ValuesOnScreenTest, AStarForTheLevelRaisesTheColonyRankOnThePanelAndTheRankSurvivesARestart) {
    {
        engine::SettingsStore store;
        store.Open(settings);
        store.SetFloat("STARS_AMOUNT", 1);
        store.SetString("PLAYER_NAME", "Mira");
    }
    // Level 1 is taken as completed at once; the panel then stays up, as for a player who reads it.
    LaunchOptions first = Options(4.0);
    first.scene = "Level1";
    Application play(first);
    std::vector<std::string> barTexts;
    std::string badge, name;
    bool completed = false;
    play.onFrame = [&](engine::Runtime& runtime) {
        if (!completed && engine::Time::GameTime() > 0.5f && KelvoKit::GameManager::Instance) {
            completed = true;
            KelvoKit::GameManager::Instance->LevelCompleted();
        }
        for (auto* bar : runtime.FindAll<LevelExpUISlider>(true)) {
            const std::string& shown = bar->amountTXT->GetText();
            if (!shown.empty() && (barTexts.empty() || barTexts.back() != shown)) barTexts.push_back(shown);
        }
        for (auto* text : runtime.FindAll<engine::Text>(true)) {
            const std::string& path = text->GetGameObject()->Name();
            if (path == "Rank" && text->GetGameObject()->ActiveInHierarchy()) badge = text->GetText();
            if (path == "PlayerName") name = text->GetText();
        }
    };
    ASSERT_EQ(play.Run(), 0);
    ASSERT_GE(barTexts.size(), 3u);
    EXPECT_EQ(barTexts.front(), "1/2");
    EXPECT_NE(std::find(barTexts.begin(), barTexts.end(), "2/2"), barTexts.end()) << "a full bar first";
    EXPECT_EQ(barTexts.back(), "0/3") << "then the next rank's bar, empty";
    EXPECT_EQ(badge, "2");
    EXPECT_EQ(name, "Mira") << "the panel greets the stored name";
    {
        engine::SettingsStore store;
        store.Open(settings);
        EXPECT_FLOAT_EQ(store.GetFloat("COLONY_RANK_AMOUNT", 0), 2);
        EXPECT_FLOAT_EQ(store.GetFloat("STARS_AMOUNT", -1), 0);
    }
    std::string menuBar;
    LaunchOptions second = Options(1.0);
    second.scene = "Level1";
    Application again(second);
    again.onFrame = [&menuBar](engine::Runtime& runtime) {
        for (auto* button : runtime.FindAll<engine::Button>()) {
            if (button->GetGameObject()->Name() == "MenuButton" && engine::Time::GameTime() > 0.5f &&
                menuBar.empty())
                button->Press();
        }
        for (auto* bar : runtime.FindAll<ScriptableFloatUIXPSlider>()) {
            if (dynamic_cast<LevelExpUISlider*>(bar) == nullptr && bar->amountTXT)
                menuBar = bar->amountTXT->GetText();
        }
    };
    ASSERT_EQ(again.Run(), 0);
    EXPECT_EQ(menuBar, "0/3") << "the menu's bar: no stars towards rank 3 yet";
}

// Level 1 drawn in a real window (SDL's offscreen driver, Mesa's rasteriser): the HUD's counts
// with their icons, and the requirement rows over the areas the leader walks up to.
class LevelOneOnScreenTest : public ValuesOnScreenTest {
protected:
    struct Shot {
        int width = 0, height = 0;
        unsigned char* pixels = nullptr;
        engine::Rect followersAmount{}, followersIcon{}, row{};
        std::string followersText, rowText;
        bool rowShown = false;
        ~Shot() { stbi_image_free(pixels); }
        // The pixel at screen x, y (from the bottom-left, as the UI measures).
        const unsigned char* At(int x, int y) const {
            return pixels + (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
        }
        int Count(const engine::Rect& r, bool (*test)(const unsigned char*)) const {
            int count = 0;
            for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
                for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                    if (x >= 0 && y >= 0 && x < width && y < height) count += test(At(x, y)) ? 1 : 0;
                }
            }
            return count;
        }
    };
    static bool White(const unsigned char* p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; }
    // The ant icon's reddish browns.
    static bool Brown(const unsigned char* p) { return p[0] > 90 && p[0] > p[1] + 30 && p[0] > p[2] + 30; }

    // Plays Level 1 for `seconds` walking ahead for `walkFor` seconds, then to the right for
    // `rightFor`, and reads the last frame.
    bool Play(double seconds, double walkFor, Shot& shot, double rightFor = 0.0) {
        {
            // The tutorial's guide box would cover the HUD: it is taken as done.
            engine::SettingsStore store;
            store.Open(settings);
            store.SetInt("Level1Tutorial_completed", 1);
        }
        const fs::path input = folder / "walk.json";
        std::ofstream script(input);
        script << R"({"pointer": "touch", "events": [{"time": 0.3, "action": "drag",
            "fromNormalized": [0.5, 0.3], "toNormalized": [0.5, 0.42], "seconds": )"
               << walkFor << "}";
        if (rightFor > 0.0) {
            script << R"(, {"time": )" << 0.5 + walkFor << R"(, "action": "drag",
            "fromNormalized": [0.5, 0.3], "toNormalized": [0.62, 0.3], "seconds": )"
                   << rightFor << "}";
        }
        script << "]}";
        script.close();
        const fs::path png = folder / "shot.png";
        LaunchOptions options = Options(seconds, false);
        options.scene = "Level1";
        options.inputFile = input.string();
        options.screenshotFile = png.string();
        Application game(options);
        game.onFrame = [&shot](engine::Runtime& runtime) {
            for (auto* display : runtime.FindAll<ScriptableFloatUIText>()) {
                if (display->GetGameObject()->Name() != "Followers") continue;
                shot.followersAmount = display->amountTXT->GetRectTransform()->ScreenRect();
                shot.followersIcon = display->GetIconRT()->ScreenRect();
                shot.followersText = display->amountTXT->GetText();
            }
            shot.rowShown = false;
            for (auto* rows : runtime.FindAll<InteractableAreaUI>()) {
                if (rows->Rows().empty() || !rows->Rows()[0]) continue;
                auto* row = rows->Rows()[0].Get();
                if (!row->GetGameObject()->ActiveInHierarchy() ||
                    row->text->GetText().find('/') == std::string::npos)
                    continue;
                engine::Rect rect = row->GetGameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
                if (rect.y < 0 || rect.y + rect.height > 960) continue;
                shot.row = rect;
                shot.rowText = row->text->GetText();
                shot.rowShown = true;
            }
        };
        if (game.Run() != 0 || !fs::exists(png)) return false;
        int channels = 0;
        shot.pixels = stbi_load(png.string().c_str(), &shot.width, &shot.height, &channels, 3);
        return shot.pixels != nullptr;
    }
};

TEST_F(LevelOneOnScreenTest, TheHudShowsItsCountsAndTheyChangeAfterAPickUp) {
    Shot before, after;
    // Before: the level has faded in and the leader stands; after: it has walked over the three
    // lying ants up to the hedge, and along it until the nest is in sight.
    if (!Play(1.5, 0.05, before)) GTEST_SKIP() << "no window could open here, so nothing was drawn";
    ASSERT_TRUE(Play(7.0, 1.6, after, 3.0));
    ASSERT_EQ(before.width, 540);

    EXPECT_EQ(before.followersText, "0");
    EXPECT_EQ(after.followersText, "3") << "the three lying ants were picked up";
    EXPECT_GT(before.Count(before.followersIcon, Brown), 200) << "the ant icon shows in the HUD";
    EXPECT_GT(before.Count(before.followersAmount, White), 60) << "and the count beside it";
    // The digits drawn changed with the count: a 3 takes other pixels than a 0.
    int differing = 0;
    const engine::Rect& r = before.followersAmount;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            differing += White(before.At(x, y)) != White(after.At(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 40);

    ASSERT_TRUE(after.rowShown) << "a requirement row stands over an area in sight";
    EXPECT_TRUE(after.rowText == "0/1" || after.rowText == "3/5") << after.rowText;
    EXPECT_GT(after.Count(after.row, White), 40) << "its held/needed text shows where the row is";
}

}  // namespace
