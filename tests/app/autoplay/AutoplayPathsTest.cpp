#include "app/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "game/swarm/EntourageManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

LaunchOptions BotOn(const std::string& scene) {
    LaunchOptions options;
    options.headless = true;
    options.settingsPath = ":memory:";
    options.contentDir = ANTSWARM_SHIPPED_CONTENT;
    options.sceneFile = std::string(ANTSWARM_APP_FIXTURES) + "/../autoplay/fixtures/" + scene;
    options.autoplay = true;
    options.autoplayStuckSeconds = 3.0;
    options.seconds = 12.0;
    return options;
}

// The ant lies behind a wall with a gap at one end: the bot goes round through the gap.
TEST(AutoplayPathsTest, TheBotWalksRoundAWallToWhatLiesBehindIt) {
    int ants = -1;
    Application game(BotOn("Detour.scene.json"));
    game.onFrame = [&ants](engine::Runtime& runtime) {
        if (auto* swarm = runtime.FindFirst<EntourageManager>()) ants = swarm->GetEntourageCount();
    };
    engine::LogCapture log;
    game.Run();
    EXPECT_EQ(ants, 1) << "the lying ant was not picked up";
}

// The ant is penned in: the bot gives up with status 1 and says what it was at.
TEST(AutoplayPathsTest, ABotThatGetsNowhereEndsTheRunSayingWhy) {
    engine::LogCapture log;
    Application game(BotOn("Penned.scene.json"));
    EXPECT_EQ(game.Run(), 1);
    std::string errors;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        if (line.level == engine::Log::Level::Error) errors += line.text + "\n";
    }
    EXPECT_NE(
        errors.find("autoplay: stuck in Penned for 3.0 s of game time while waiting with nothing left to do"),
        std::string::npos)
        << errors;
}

}  // namespace
