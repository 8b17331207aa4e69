/*
 * Runs the whole application on the shipped content with a JSON script of pointer events and
 * samples the engine from a per-frame callback. Play writes the script, builds the launch options
 * and expects Run to return 0; samples land in locals that are checked once it has returned. The
 * settings database lies in the same folder as the script, so a second Play in one test starts a
 * new Application on what the first one stored. Script and callback are tied together by frame
 * numbers alone: moving a tap means moving the samples that look for its effect.
 */
#include "app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/AntRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "kit/utilities/ui/ZPointerEventSystem3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// The menu as a player uses it in level 1, headless and with scripted taps only: it pauses the game,
// a skin picked on its second page goes on the leader at once, and is on it again after a restart.
namespace {

namespace fs = std::filesystem;

class MenuPlayTest : public ::testing::Test {
protected:
    // The process id keeps overlapping runs apart. Tests within one process share the path, so
    // each relies on TearDown to leave nothing behind for the next.
    fs::path folder = fs::temp_directory_path() / ("antswarm-menu-" + std::to_string(::getpid()));

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // May be called again within a test: the script is overwritten but settings.db stays, which is
    // how a restart is played. The frame count must reach past the last frame that onFrame wants
    // to see, as 140 does for a sample at frame 139.
    void Play(const std::string& script, int frames, const std::function<void(engine::Runtime&)>& onFrame) {
        LaunchOptions options;
        options.headless = true;
        options.frames = frames;
        options.scene = "Level1";
        options.settingsPath = (folder / "settings.db").string();
        options.contentDir = ANTSWARM_SHIPPED_CONTENT;
        options.inputFile = (folder / "taps.json").string();
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before the game is built.
        std::ofstream(options.inputFile) << script;
        Application game(options);
        game.onFrame = onFrame;
        EXPECT_EQ(game.Run(), 0);
    }

    // Opens the database by itself, so it shows what reached the disk and not what a running game
    // holds in memory. A missing key gives an empty string.
    std::string Stored(const std::string& key) const {
        engine::SettingsStore store;
        store.Open((folder / "settings.db").string());
        return store.GetString(key, "");
    }

    static engine::Color LeaderColor(engine::Runtime& runtime) {
        for (engine::AntRenderer* ant : runtime.FindAll<engine::AntRenderer>()) {
            if (ant->GetGameObject()->Name() == "Leader") return ant->color;
        }
        return engine::Color::clear;
    }
};

// Ember, the leader's second skin.
const engine::Color kEmber{0xB3 / 255.0f, 0x26 / 255.0f, 0x1E / 255.0f, 1.0f};

// Allows about two and a half steps of an 8-bit channel (0.01 * 255 = 2.55): a red of 0xB1 still
// matches 0xB3, while 0xB0 does not. Alpha is not compared.
bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

TEST_F(MenuPlayTest, TheMenuPausesAndAChosenSkinGoesOnAndStays) {
    // The menu button, a swipe to the second page, its Choose button, then the close button.
    const std::string taps = R"({"events": [
        {"frame": 20, "action": "press", "atNormalized": [0.93, 0.955]},
        {"frame": 22, "action": "release"},
        {"frame": 50, "action": "drag", "fromNormalized": [0.75, 0.5], "toNormalized": [0.35, 0.5], "frames": 10},
        {"frame": 90, "action": "press", "atNormalized": [0.5, 0.29]},
        {"frame": 92, "action": "release"},
        {"frame": 110, "action": "press", "atNormalized": [0.861, 0.849]},
        {"frame": 112, "action": "release"}]})";
    // Minus one is neither the paused scale 0 nor the running scale 1, so a sample that is never
    // taken fails its check.
    float pausedScale = -1.0f, gameTimeAt40 = 0.0f, gameTimeAt85 = 0.0f, scaleAfter = -1.0f;
    bool emberWhileOpen = false;
    Play(taps, 140, [&](engine::Runtime& runtime) {
        const auto frame = engine::Time::FrameCount();
        // The menu was tapped at frames 20 to 22. Frames 40 and 85 lie on either side of the swipe
        // and before the Choose tap at 90, so the clock is compared across 45 frames with the menu
        // open.
        if (frame == 40) {
            pausedScale = engine::Time::TimeScale();
            gameTimeAt40 = engine::Time::GameTime();
        }
        if (frame == 85) gameTimeAt85 = engine::Time::GameTime();
        // After the Choose tap is released at 92 and before the close button is pressed at 110, so
        // the colour cannot be owed to closing the menu.
        if (frame == 100) emberWhileOpen = Near(LeaderColor(runtime), kEmber);
        if (frame == 139) scaleAfter = engine::Time::TimeScale();
    });
    EXPECT_EQ(pausedScale, 0.0f);
    EXPECT_FLOAT_EQ(gameTimeAt85, gameTimeAt40) << "the game's clock stands while the menu is open";
    EXPECT_TRUE(emberWhileOpen) << "on the leader at once";
    EXPECT_EQ(scaleAfter, 1.0f);
    EXPECT_EQ(Stored("Leader_SKIN"), "Ember");

    bool emberAgain = false;
    // No events this time, so the skin can come only from the store. Each frame overwrites the
    // flag and the last one decides, which leaves the scene time to put the skin on.
    Play(R"({"events": []})", 20,
         [&](engine::Runtime& runtime) { emberAgain = Near(LeaderColor(runtime), kEmber); });
    EXPECT_TRUE(emberAgain) << "and again after a restart";
}

// The mouse over the first lying ant: the level's pointer hover finds it (and it pops).
TEST_F(MenuPlayTest, TheMouseOverALyingAntHoversIt) {
    // Keeps the last name seen, so it is still there if the ant stops being hovered before the run
    // ends.
    std::string hovered;
    Play(R"({"pointer": "mouse", "events": [{"frame": 30, "action": "move", "atNormalized": [0.5, 0.657]}]})",
         40, [&](engine::Runtime& runtime) {
             auto* hover = runtime.FindFirst<ZUtilities::ZPointerEventSystem3D>();
             if (hover != nullptr && hover->curHoveredObject) hovered = hover->curHoveredObject->Name();
         });
    EXPECT_EQ(hovered, "LyingAnt (1)");
}

}  // namespace
