/*
 * Checks how launch presets reach the settings: each preset is a key, a type and a value, all
 * given as text. Good presets can be read back by type during the first frame, while a value that
 * does not fit its type ends Run with 2 before any frame is played.
 */
#include "app/Application.h"
#include "app/SettingsKeys.h"
#include "engine/core/LogCapture.h"
#include "engine/storage/Settings.h"
#include "tests/app/ShippedRunOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

LaunchOptions OneFrameWith(std::vector<LaunchOptions::SettingPreset> presets) {
    LaunchOptions options = apptest::ShippedHeadlessRun();
    options.frames = 1;
    options.presetSettings = std::move(presets);
    return options;
}

// What --set stores is there before the first frame reads it.
TEST(PresetSettingsTest, PresetsAreStoredBeforePlay) {
    engine::LogCapture log;
    Application game(OneFrameWith({{KelvoKit::SettingsKeys::CurrentLevelNumber, "int", "3"},
                                   {"Nickname", "string", "a:b"},
                                   {"Volume", "float", "0.5"}}));
    // These starting values, like the defaults passed to the getters, differ from the presets, so
    // a preset that was not stored cannot pass.
    int level = 0;
    std::string nickname;
    float volume = 0.0f;
    game.onFrame = [&](engine::Runtime&) {
        level = engine::Settings::GetInt(KelvoKit::SettingsKeys::CurrentLevelNumber, 0);
        nickname = engine::Settings::GetString("Nickname", "");
        volume = engine::Settings::GetFloat("Volume", 0.0f);
    };
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(nickname, "a:b");
    // Exact comparison works because 0.5 has an exact binary form.
    EXPECT_EQ(volume, 0.5f);
}

TEST(PresetSettingsTest, AValueThatIsNotOfItsTypeIsABadArgument) {
    int frames = 0;
    Application game(OneFrameWith({{"Gold", "int", "many"}}));
    game.onFrame = [&frames](engine::Runtime&) { ++frames; };
    EXPECT_EQ(game.Run(), 2);
    EXPECT_EQ(frames, 0);
}

}  // namespace
