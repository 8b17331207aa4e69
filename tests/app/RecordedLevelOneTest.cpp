#include "app/Application.h"
#include "app/SettingsKeys.h"
#include "engine/core/LogCapture.h"
#include "engine/storage/SettingsStore.h"
#include "tests/app/ShippedRunOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The browser's test plays this script, which the bot recorded on level 1 from a fresh store
// (tests/web/README.md). It is replayed here first, headless, so a change to level 1 that breaks
// it fails the native suite before the browser's.
TEST(RecordedLevelOneTest, TheRecordedScriptCompletesLevelOneFromAFreshStore) {
    const fs::path script =
        fs::path(ANTSWARM_APP_FIXTURES).parent_path().parent_path() / "web" / "Level1.input.json";
    const fs::path folder = fs::temp_directory_path() / ("antswarm-recorded-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string settings = (folder / "settings.db").string();
    const fs::path replayed = folder / "replayed.input.json";

    LaunchOptions options = apptest::ShippedHeadlessRun(settings);
    options.scene = "Level1";
    options.inputFile = script.string();
    // The bot saw the level completed at 91.2 s of game time; a little longer lets the
    // completed panel and the store settle.
    options.seconds = 94.0;
    options.recordInputFile = replayed.string();

    engine::LogCapture log;
    EXPECT_EQ(Application(options).Run(), 0);
    std::string said;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        said += line.text + "\n";
        if (line.level == engine::Log::Level::Error) ADD_FAILURE() << line.text;
    }
    EXPECT_TRUE(log.Contains("Level 1 completed: the stored level is now 2.")) << said;
    {
        engine::SettingsStore store;
        store.Open(settings);
        EXPECT_EQ(store.GetInt(KelvoKit::SettingsKeys::CurrentLevelNumber, 0), 2);
    }
    // What the replay played, recorded again, is the script itself: every event in its frame, on
    // its pixel.
    EXPECT_EQ(ReadAll(replayed), ReadAll(script));
    fs::remove_all(folder);
}

// A recording that cannot be written is found out before the run, not lost at its end.
TEST(RecordedLevelOneTest, AnUnwritableRecordingEndsTheRunBeforeItStarts) {
    LaunchOptions options;
    options.headless = true;
    options.frames = 5;
    options.settingsPath = ":memory:";
    options.contentDir = ANTSWARM_SHIPPED_CONTENT;
    options.recordInputFile = "/nonexistent-folder/played.input.json";
    int frames = 0;
    Application game(options);
    game.onFrame = [&frames](engine::Runtime&) { ++frames; };
    EXPECT_EQ(game.Run(), 1);
    EXPECT_EQ(frames, 0);
}

// A recording whose folder went away during the run is reported, and the run does not pass.
TEST(RecordedLevelOneTest, ARecordingLostAtTheEndFailsTheRun) {
    const fs::path folder = fs::temp_directory_path() / ("antswarm-recording-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    LaunchOptions options = apptest::ShippedHeadlessRun();
    options.frames = 3;
    options.recordInputFile = (folder / "played.input.json").string();
    engine::LogCapture log;
    Application game(options);
    game.onFrame = [&folder](engine::Runtime&) { fs::remove_all(folder); };
    EXPECT_EQ(game.Run(), 1);
    EXPECT_TRUE(log.Contains("No input recorded: " + options.recordInputFile + " cannot be written"));
}

}  // namespace
