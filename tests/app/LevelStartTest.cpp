/*
 * Checks which level comes into play, and which scene opens for it, when the game starts, moves
 * on, fails or is set up wrongly. Tests open a scene, drive the live GameManager and compare its
 * events, the stored number and the probe journal, whose entries read "Level1:4" for scene and
 * number. Number n has index (n - 1) % 3, and its scene lies at build index 1 plus that. The
 * journal and the Instance pointers are static, so table-driven tests begin a case with a fresh
 * runtime and clear the journal where they read it.
 */
#include "app/Application.h"
#include "app/GameManager.h"
#include "app/GlobalManagers.h"
#include "app/SceneLoader.h"
#include "app/SettingsKeys.h"
#include "engine/core/Scene.h"
#include "engine/storage/Settings.h"
#include "tests/app/LevelFlowSupport.h"

#include <gtest/gtest.h>

#include <optional>

// The fixture content: build list Splash, Level1, Level2, Level3; the managers template holds a
// GameManager with 3 levels from build index 1, looping, auto-load off. Level3 carries a copy of
// the managers group, as a level set up to be played alone does.
namespace {

using apptest::LevelProbe;
using KelvoKit::GameManager;
using Journal = std::vector<std::string>;

constexpr const char* kKey = KelvoKit::SettingsKeys::CurrentLevelNumber;

// Leaves the runtime installed but not booted, so there are no managers until a test starts the
// game or makes one. The auto-load test relies on this to open a scene first.
class LevelStartTest : public apptest::LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        Install();
    }
    // Needs a live manager: without one Instance is null and this dereferences it.
    GameManager& Manager() { return *GameManager::Instance; }
};

// After start-up the group gets three more chances to double: a second boot, a direct spawn call
// and a scene with its own copy.
TEST_F(LevelStartTest, StartUpMakesTheManagersGroupOnceAndKeepsIt) {
    StartAt("Level1");
    ASSERT_TRUE(GlobalManagers::Instance);
    ASSERT_TRUE(GameManager::Instance);
    engine::Ref<engine::GameObject> group = GlobalManagers::Instance->GetGameObject();
    EXPECT_EQ(group->GetScene(), runtime->PersistentScene());

    runtime->Boot();
    GlobalManagers::SpawnManagers();
    ASSERT_TRUE(Scenes().LoadScene("Level2").activated);
    // Level3 holds its own copy of the group, which gives way to the live one.
    ASSERT_TRUE(Scenes().LoadScene("Level3").activated);
    // The counts are taken after two frames, so a copy that is removed a little late is gone by
    // then.
    runtime->StepFrames(2);

    EXPECT_TRUE(group);
    EXPECT_EQ(GlobalManagers::Instance->GetGameObject(), group.Get());
    EXPECT_EQ(GameManager::Instance->GetGameObject()->GetTransform()->Root()->GetGameObject(), group.Get());
    EXPECT_EQ(runtime->FindAll<GlobalManagers>().size(), 1u);
    EXPECT_EQ(runtime->FindAll<GameManager>().size(), 1u);
    EXPECT_EQ(ActiveScene(), "Level3");
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

TEST_F(LevelStartTest, WithoutTheTemplateTheGameGoesOnAndSaysWhatIsMissing) {
    // The old runtime goes first; assigning the new one directly would build it while the old one
    // is still alive.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    Install(apptest::kFixtures + "/nothing-here");
    runtime->Boot();
    EXPECT_FALSE(GlobalManagers::Instance);
    EXPECT_FALSE(GameManager::Instance);
    ASSERT_EQ(log.Count(engine::Log::Level::Error), 1u);
    const std::string line = log.Lines().back().text;
    // A search backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(line.rfind("<color=red><b>Kelvo Kit</b></color>", 0), 0u) << line;
    EXPECT_NE(line.find("\"GlobalManagers\""), std::string::npos) << line;
    runtime->StepFrames(2);
}

// The number keeps counting while the index is its place among the three levels: 5 gives (5 - 1) %
// 3 = 1. An empty stored value means that the key is absent, not zero.
struct OpenCase {
    const char* what;
    const char* scene;
    std::optional<int> stored;
    int number, index;  // in play after start-up
    Journal probes;     // what the opened scene's objects saw
};

// The place of an opened level scene decides the number: Level2 gives 2 even over a stored 3.
// Splash is no level, so there the stored 5 stands. Opening a scene must not write the setting, or
// a look at one level would lose the saved progress.
TEST_F(LevelStartTest, AnOpenedLevelSceneIsPlayedAsItsLevelAndTheStoredNumberStays) {
    const OpenCase cases[] = {
        {"Level2 over stored 3", "Level2", 3, 2, 1, {"Level2:2"}},
        {"Level1 over stored 5", "Level1", 5, 1, 0, {"Level1:1"}},
        {"Level3, nothing stored", "Level3", std::nullopt, 3, 2, {"Level3:3"}},
        {"Splash waits with the stored level", "Splash", 5, 5, 1, {"Splash:5"}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The third case expects no key although the second stored 5, so it depends on this fresh
        // set-up leaving no settings behind.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        Install();
        LevelProbe::Journal().clear();
        if (c.stored) engine::Settings::SetInt(kKey, *c.stored);

        StartAt(c.scene);
        EXPECT_EQ(Manager().GetCurrentLevelNumber(), c.number);
        EXPECT_EQ(Manager().GetCurrentLevelIndex(), c.index);
        EXPECT_EQ(LevelProbe::Journal(), c.probes);
        EXPECT_EQ(engine::Settings::HasKey(kKey), c.stored.has_value());
        if (c.stored) {
            EXPECT_EQ(engine::Settings::GetInt(kKey), *c.stored);
        }
    }
}

struct AutoLoadCase {
    const char* what;
    const char* open;
    int stored;
    Journal started;
    const char* active;  // after some frames
    Journal probes;
};

// What counts is the scene, not the number: a stored 5 has index 1, which is Level2, so an open
// Level2 stays. A stored 6 has index 2, so Level1 gives way to Level3. The first scene's probes
// note "none" because it opens before there is a manager.
TEST_F(LevelStartTest, AutoLoadOpensTheStoredLevelUnlessItIsAlreadyOpen) {
    const AutoLoadCase cases[] = {
        {"another level open", "Level2", 1, {"1"}, "Level1", {"Level2:none", "Level1:1"}},
        {"the right level open", "Level2", 2, {}, "Level2", {"Level2:none"}},
        {"looped number, right scene", "Level2", 5, {}, "Level2", {"Level2:none"}},
        {"looped number, other scene", "Level1", 6, {"6"}, "Level3", {"Level1:none", "Level3:6"}},
        {"splash", "Splash", 2, {"2"}, "Level2", {"Splash:none", "Level2:2"}},
    };
    for (const AutoLoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        Install();
        LevelProbe::Journal().clear();
        engine::Settings::SetInt(kKey, c.stored);
        ASSERT_TRUE(Scenes().LoadScene(c.open).activated);

        Journal started;
        // The values are level count, looping, build index of level 1 and auto-load. Listening
        // from inside the callback, not after the return, also catches a start made while the
        // manager is being set up.
        MakeManager({3, true, 1, true}, [&](GameManager& m) {
            m.OnLevelStarted.AddListener([&](int n) { started.push_back(std::to_string(n)); });
        });
        runtime->StepFrames(10);
        // On the splash scene the manager waits; its level starter asks for the level.
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(ActiveScene(), c.active);
        EXPECT_EQ(LevelProbe::Journal(), c.probes);
    }
}

// Four levels over three scenes show the wrap: level 4 has index (4 - 1) % 3 = 0, which is Level1
// again, while the number goes on.
TEST_F(LevelStartTest, TheRoadOfTheLevelsLoopsThroughTheScenes) {
    StartAt("Splash");
    Journal events;
    Manager().OnLevelStarted.AddListener([&](int n) { events.push_back("started:" + std::to_string(n)); });
    Manager().OnLevelCompleted.AddListener(
        [&](int n) { events.push_back("completed:" + std::to_string(n)); });
    apptest::TestUIGroup* completed = AsGroup(Manager().levelCompletedUIEG);
    ASSERT_NE(completed, nullptr);

    const char* scenes[] = {"Level1", "Level2", "Level3", "Level1"};
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(StepUntilActive(scenes[level - 1]));
        EXPECT_EQ(Manager().GetCurrentLevelNumber(), level);
        Manager().LevelCompleted();
        // The next number is stored on completion, before the button is pressed, so leaving the
        // game here keeps the progress.
        EXPECT_EQ(engine::Settings::GetInt(kKey), level + 1);
        EXPECT_TRUE(completed->Visible);
        Manager().lcNextLevelBTN->Press();
        EXPECT_FALSE(completed->Visible);
    }
    // The last press announces level 5 at once, but no frame follows, so Level2 does not open and
    // the probes below end at Level1:4.
    EXPECT_EQ(events, (Journal{"started:1", "completed:1", "started:2", "completed:2", "started:3",
                               "completed:3", "started:4", "completed:4", "started:5"}));
    EXPECT_EQ(LevelProbe::Journal(), (Journal{"Splash:1", "Level1:1", "Level2:2", "Level3:3", "Level1:4"}));
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

// Retry goes by the open scene, not by the current number. The two differ here: number 2 belongs
// to Level2 while Level1 is open, so a retry by number would open the wrong scene.
TEST_F(LevelStartTest, RetryReloadsTheOpenSceneWithoutStartingALevel) {
    StartAt("Level2");
    ASSERT_TRUE(Scenes().LoadScene("Level1").activated);  // some other scene is open now
    Journal events;
    Manager().OnLevelStarted.AddListener([&](int n) { events.push_back("started:" + std::to_string(n)); });
    Manager().OnLevelFailed.AddListener([&](int n) { events.push_back("failed:" + std::to_string(n)); });
    apptest::TestUIGroup* failed = AsGroup(Manager().levelFailedUIEG);
    ASSERT_NE(failed, nullptr);

    Manager().LevelFailed();
    EXPECT_TRUE(failed->Visible);
    LevelProbe::Journal().clear();
    Manager().lfRetryBTN->Press();
    EXPECT_FALSE(failed->Visible);
    EXPECT_EQ(LevelProbe::Journal(), Journal{"Level1:2"}) << "reloaded at once";
    runtime->StepFrames(5);
    EXPECT_EQ(ActiveScene(), "Level1");
    EXPECT_EQ(events, Journal{"failed:2"});
    EXPECT_EQ(Manager().GetCurrentLevelNumber(), 2);
}

struct BuildCase {
    const char* what;
    std::string root;
    int count, level1, stored;
    const char* requested;  // the build index LoadCurrentLevel asks for
    const char* error;      // part of the one error line, or null
};

// A setting that does not fit is reported, yet the load is still asked for. From index 1 the four
// scenes leave room for 4 - 1 = 3 levels, so with a count of 5 a stored 4 wraps to build index 1
// instead of asking for 1 + 3 = 4. A first level of 4 or -1 is passed on unchanged.
TEST_F(LevelStartTest, LevelSettingsThatDoNotFitTheBuildListAreReported) {
    const std::string content = apptest::kFixtures + "/content";
    const BuildCase cases[] = {
        {"fits", content, 3, 1, 4, "index:1", nullptr},
        {"more levels than scenes: loops over those there are", content, 5, 1, 4, "index:1",
         "implementedLevelsCount is 5, but the build list has only 3 scenes"},
        {"first level beyond the list", content, 2, 4, 1, "index:4", "level1IndexInBuild is 4"},
        {"negative first level", content, 2, -1, 1, "index:-1", "level1IndexInBuild is -1"},
        {"no build list", apptest::kFixtures + "/nothing-here", 3, 1, 1, "index:1",
         "the build list has no scenes"},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.what);
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        Install(c.root);
        apptest::RecordingTransition* transition = MakeTransition();
        VEzidudEdevIro::SceneManagement::SceneLoader::RegisterTransition(transition);
        engine::Settings::SetInt(kKey, c.stored);
        // Lines logged during set-up are dropped, so the checks below see what the manager
        // reports.
        log.Clear();

        MakeManager({c.count, true, c.level1})->LoadCurrentLevel();
        EXPECT_EQ(transition->plays, Journal{c.requested});
        bool reported = false;
        for (const auto& line : log.Lines()) {
            if (c.error != nullptr && line.text.find(c.error) != std::string::npos) reported = true;
        }
        EXPECT_EQ(reported, c.error != nullptr);
        if (c.error == nullptr) {
            EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
        }
    }
}

// The game itself: the scene about to open is what the managers see while they are made.
TEST(LevelStartApplicationTest, PlayingStartsAtTheScenesItIsGiven) {
    // With no scene named, play begins at the splash and reaches Level1 within the 30 frames. A
    // named Level2 opens directly, without the splash, and is played as number 2.
    struct Case {
        std::optional<std::string> scene;
        Journal probes;
    } cases[] = {
        {std::nullopt, {"Splash:1", "Level1:1"}},
        {"Level2", {"Level2:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene.value_or("first scene"));
        engine::LogCapture log;
        LevelProbe::Journal().clear();
        LaunchOptions options;
        options.headless = true;
        // Time enough for the outside services to start on the splash.
        options.frames = 30;
        options.settingsPath = ":memory:";
        options.contentDir = apptest::kFixtures + "/content";
        options.scene = c.scene;
        EXPECT_EQ(Application(options).Run(), 0);
        EXPECT_EQ(LevelProbe::Journal(), c.probes);
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
    }
}

}  // namespace
