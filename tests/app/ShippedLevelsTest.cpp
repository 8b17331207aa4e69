/*
 * Runs the whole Application without a window on the shipped content and checks what a launch
 * shows, logs and stores. The tests that look inside a run hang a callback on onFrame, which
 * gathers observations into locals of the test; most expectations are checked once Run has
 * returned. Launches and direct reads or writes of the settings go through one file in a temporary
 * folder, created before each test and removed after it.
 */
#include "app/Application.h"
#include "app/GameManager.h"
#include "app/LevelNumberText.h"
#include "app/SettingsKeys.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "game/swarm/FollowersSpawner.h"
#include "ui/visibility/UIElementsGroup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Plays the game's own content headless, the way `antswarm --headless` does.
class ShippedLevelsTest : public ::testing::Test {
protected:
    // Process id and test name together keep tests that run at the same time out of each other's
    // folder.
    fs::path folder =
        fs::temp_directory_path() / ("antswarm-levels-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from `folder`, so it has to stay declared after it.
    std::string settings = (folder / "settings.db").string();

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    LaunchOptions Options(double seconds) const {
        LaunchOptions options;
        options.headless = true;
        options.seconds = seconds;
        options.settingsPath = settings;
        options.contentDir = ANTSWARM_SHIPPED_CONTENT;
        return options;
    }
    int StoredLevel() const {
        // A second store on the game's file, so this reads what was really saved; 0 means no level
        // was stored.
        engine::SettingsStore store;
        store.Open(settings);
        return store.GetInt(KelvoKit::SettingsKeys::CurrentLevelNumber, 0);
    }
};

TEST_F(ShippedLevelsTest, TheSplashLeadsToLevelOneThroughTheLoadingScreen) {
    engine::LogCapture log;
    Application game(Options(4.0));
    bool loadingShown = false, levelSeenBehindTheScreen = false;
    float bar = 0.0f, lastBar = 0.0f;
    std::string levelLabel;
    game.onFrame = [&](engine::Runtime& runtime) {
        // Keeps the text from the latest frame that had a label, since the objects cannot be read
        // after the run.
        if (auto* label = runtime.FindFirst<LevelNumberText>())
            levelLabel = label->GetComponent<engine::Text>()->text;
        const std::string scene = engine::SceneManager::Current()->ActiveSceneName();
        for (auto* group : runtime.FindAll<UIElementsGroup>(true)) {
            if (group->GetGameObject()->Name() != "Loading" || !group->Visible) continue;
            loadingShown = true;
            // Sticky: one frame with the group visible while Level1 is already active is enough.
            levelSeenBehindTheScreen = levelSeenBehindTheScreen || scene == "Level1";
        }
        for (auto* image : runtime.FindAll<engine::Image>(true)) {
            if (image->GetGameObject()->Name() != "Fill") continue;
            // Compares with the fill seen last, allowing 1e-6 for rounding; starting from 0, the
            // first frame passes with any fill that is not negative.
            EXPECT_GE(image->FillAmount() + 1e-6f, lastBar) << "the bar only ever fills";
            lastBar = image->FillAmount();
            bar = std::max(bar, lastBar);
        }
    };
    EXPECT_EQ(game.Run(), 0);
    EXPECT_TRUE(log.Contains("Scene 'Splash' (build index 0) is active."));
    EXPECT_TRUE(log.Contains("Scene 'Level1' (build index 1) is active."));
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
    EXPECT_TRUE(loadingShown);
    EXPECT_TRUE(levelSeenBehindTheScreen) << "the level opens while the loading screen still covers it";
    EXPECT_GT(bar, 0.5f);
    EXPECT_EQ(levelLabel, "Level 1");
}

TEST_F(ShippedLevelsTest, TheStoredLevelPicksTheSceneAndTheScenesLoop) {
    // One past the last level scene of the build list plays the first again.
    std::ifstream file(std::filesystem::path(ANTSWARM_SHIPPED_CONTENT) / "build.json");
    // The splash takes build index 0 and is no level: a list of four scenes gives three levels,
    // and the stored number 4 must open Level1.
    const int levels = static_cast<int>(nlohmann::json::parse(file).at("scenes").size()) - 1;
    {
        // The inner scope commits and destroys this store before the game opens the same file.
        engine::SettingsStore store;
        store.Open(settings);
        store.SetInt(KelvoKit::SettingsKeys::CurrentLevelNumber, levels + 1);
        store.Commit();
    }
    engine::LogCapture log;
    // The temporary Application is gone at the end of this statement, before StoredLevel opens the
    // file.
    EXPECT_EQ(Application(Options(4.0)).Run(), 0);
    EXPECT_TRUE(log.Contains("Scene 'Level1' (build index 1) is active."));
    // Only the choice of scene wraps round; the stored number stays as it was.
    EXPECT_EQ(StoredLevel(), levels + 1);
}

// Ants a nest hatches in a level pop in: each starts in its spawn state, shrunk, grows past its
// size and settles at it.
TEST_F(ShippedLevelsTest, AntsANestHatchesPopIn) {
    engine::LogCapture log;
    Application game(Options(4.0));
    std::size_t before = 0;
    bool hatched = false;
    struct Seen {
        bool inSpawnState = false;
        // The extremes start at the wrong ends, so an ant that stays at scale 1 keeps smallest at
        // 1 and fails the test.
        float smallest = 1.0f, largest = 0.0f, last = 0.0f;
    };
    // The keys are raw pointers followed on every later Level1 frame, so the hatched ants must
    // live until the run ends.
    std::map<const Follower*, Seen> hatchlings;
    game.onFrame = [&](engine::Runtime& runtime) {
        if (engine::SceneManager::Current()->ActiveSceneName() != "Level1") return;
        auto* swarm = runtime.FindFirst<EntourageManager>();
        auto* nest = runtime.FindFirst<FollowersSpawner>();
        if (swarm == nullptr || nest == nullptr) return;
        // Hatches once, after two seconds of game time, which leaves about two of the four for the
        // ants to grow and settle.
        if (!hatched && engine::Time::GameTime() > 2.0) {
            hatched = true;
            before = swarm->GetEntourage().size();
            nest->Spawn(2);
            // Counts on Spawn appending to the entourage before it returns: with three ants
            // before, entries 3 and 4 are the hatchlings.
            for (std::size_t i = before; i < swarm->GetEntourage().size(); ++i)
                hatchlings[swarm->GetEntourage()[i].Get()] = {};
            return;
        }
        for (auto& [ant, seen] : hatchlings) {
            const auto* animator = ant->GetComponent<engine::Animator>();
            seen.inSpawnState = seen.inSpawnState || animator->CurrentState(0) == "Spawn";
            // Overwritten each frame, so after the run it holds the scale the ant ended with.
            seen.last = animator->Pose().scale;
            seen.smallest = std::min(seen.smallest, seen.last);
            seen.largest = std::max(seen.largest, seen.last);
        }
    };
    EXPECT_EQ(game.Run(), 0);
    ASSERT_TRUE(hatched);
    // Without this check an empty map would skip the loop below and pass.
    ASSERT_EQ(hatchlings.size(), 2u);
    for (const auto& [ant, seen] : hatchlings) {
        EXPECT_TRUE(seen.inSpawnState);
        EXPECT_LT(seen.smallest, 0.5f) << "it starts small";
        EXPECT_GT(seen.largest, 1.0f) << "and overshoots its size";
        EXPECT_FLOAT_EQ(seen.last, 1.0f) << "before it settles";
    }
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

}  // namespace
