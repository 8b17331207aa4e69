/*
 * Checks how a GameManager turns a stored level number into a scene to load, and how completing,
 * failing and moving on change that number. A case stores a number, makes a manager, calls a level
 * operation and then reads four records: the scenes the transition was asked to play, the show and
 * hide requests of the UI groups, the events raised and the settings. Completion stores the next
 * number, while the number in play changes only with the next load. The tables reuse one runtime,
 * so each pass clears these records and destroys its manager.
 */
#include "game/LevelContext.h"
#include "app/GameManager.h"
#include "app/SceneLoader.h"
#include "app/SettingsKeys.h"
#include "engine/storage/Settings.h"
#include "tests/app/LevelFlowSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

using KelvoKit::GameManager;
using KelvoKit::SettingsKeys;
using VEzidudEdevIro::SceneManagement::SceneLoader;

constexpr const char* kKey = SettingsKeys::CurrentLevelNumber;

// A GameManager made in code, in a runtime with no scenes of content: the active scene is the
// runtime's untitled one, so neither the splash rule nor an opened level applies.
class GameManagerTest : public apptest::LevelFlowTest {
protected:
    // Initialisers run once the base class is constructed and before SetUp, so these objects exist
    // by the time SetUp registers the transition.
    apptest::RecordingTransition* transition = MakeTransition();
    apptest::TestUIGroup* completedGroup = MakeGroup("LevelCompleted");
    apptest::TestUIGroup* failedGroup = MakeGroup("LevelFailed");
    apptest::TestUIGroup* gameCompletedGroup = MakeGroup("GameCompleted");
    // All four listeners write to this one list, so comparing it whole also proves that no other
    // event was raised, and in which order they came.
    std::vector<std::string> events;

    void SetUp() override {
        LevelFlowTest::SetUp();
        SceneLoader::RegisterTransition(transition);
    }

    GameManager* Manager(const apptest::ManagerSetup& setup, std::optional<int> stored) {
        // The number has to be in the settings before the manager is made, as the tests expect it
        // to be in play straight away. Without a value the settings are left as they are.
        if (stored) engine::Settings::SetInt(kKey, *stored);
        return MakeManager(setup, [&](GameManager& m) {
            m.levelCompletedUIEG = completedGroup;
            m.levelFailedUIEG = failedGroup;
            m.gameCompletedUIEG = gameCompletedGroup;
            m.OnLevelStarted.AddListener([this](int n) { events.push_back("started:" + std::to_string(n)); });
            m.OnLevelCompleted.AddListener(
                [this](int n) { events.push_back("completed:" + std::to_string(n)); });
            m.OnLevelFailed.AddListener([this](int n) { events.push_back("failed:" + std::to_string(n)); });
            m.OnAllLevelsCompleted.AddListener([this] { events.push_back("all completed"); });
        });
    }
};

struct MappingCase {
    const char* what;
    std::optional<int> stored;
    int count;
    int level1;
    // The index counts from 0 within the level scenes. The scene that gets loaded is level1 plus
    // this index.
    int number, index;  // expected
    bool error;
};

TEST_F(GameManagerTest, MapsTheStoredNumberToALoopingSceneIndex) {
    // The index is (number - 1) modulo count. Level 23 of 20 scenes gives 22 % 20 = 2, and with
    // level1 at 1 the scene is 3. INT_MAX with 3 scenes gives 2147483646 % 3 = 0. A stored number
    // below 1 plays as level 1 with an error, and a count of 0 keeps the number but uses index 0,
    // also with an error.
    const MappingCase cases[] = {
        {"nothing stored", std::nullopt, 5, 0, 1, 0, false},
        {"first level", 1, 5, 0, 1, 0, false},
        {"last designed level", 5, 5, 0, 5, 4, false},
        {"second loop", 7, 5, 0, 7, 1, false},
        {"level 23 of 20 scenes", 23, 20, 1, 23, 2, false},
        {"a single scene", 4, 1, 2, 4, 0, false},
        {"largest number", INT_MAX, 3, 1, INT_MAX, 0, false},
        {"stored zero", 0, 5, 0, 1, 0, true},
        {"stored negative", -3, 5, 1, 1, 0, true},
        {"no level scenes configured", 4, 0, 1, 4, 0, true},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Settings::DeleteAll();
        events.clear();
        transition->plays.clear();
        log.Clear();
        GameManager* manager = Manager({c.count, true, c.level1}, c.stored);
        EXPECT_EQ(manager->GetCurrentLevelNumber(), c.number);
        EXPECT_EQ(LevelContext::CurrentLevelNumber(), c.number) << "game code sees the same level";
        EXPECT_EQ(manager->GetCurrentLevelIndex(), c.index);
        // Exactly one error for a bad setup, which also fails if the same problem is logged twice.
        EXPECT_EQ(log.Count(engine::Log::Level::Error), c.error ? 1u : 0u);
        EXPECT_TRUE(transition->plays.empty()) << "nothing loads on its own";

        manager->LoadCurrentLevel();
        EXPECT_EQ(transition->plays, std::vector<std::string>{"index:" + std::to_string(c.level1 + c.index)});
        EXPECT_EQ(events, std::vector<std::string>{"started:" + std::to_string(c.number)});
        // The stored number is only read.
        EXPECT_EQ(engine::Settings::HasKey(kKey), c.stored.has_value());
        // A bad number is not repaired in the settings: a stored -3 is still -3 here, although
        // level 1 is in play.
        if (c.stored) {
            EXPECT_EQ(engine::Settings::GetInt(kKey), *c.stored);
        }

        // Destroyed at once, because a manager made while another one exists removes itself, and
        // the next case would then test an inert one.
        runtime->DestroyImmediate(manager->GetGameObject());
    }
}

struct NextCase {
    const char* what;
    int stored, count;
    bool loop;
    int level1;
    int number, index;  // expected after LoadNextLevel
    bool error;
};

TEST_F(GameManagerTest, NextLevelAdvancesTheNumberAndLoopsTheIndex) {
    // Looping, number 5 of 5 becomes 6 with index 5 % 5 = 0, so with level1 at 2 the scene is 2
    // again. Not looping, number 3 of 3 still becomes 4, but the index stays at 2 and an error is
    // logged.
    const NextCase cases[] = {
        {"first to second", 1, 3, true, 1, 2, 1, false},
        {"looping at the last scene", 3, 3, true, 1, 4, 0, false},
        {"index 4 of 5 loops to level 1's scene", 5, 5, true, 2, 6, 0, false},
        {"later loop", 8, 3, true, 1, 9, 2, false},
        {"not looping, before the end", 2, 3, false, 1, 3, 2, false},
        {"not looping, at the end: same scene again", 3, 3, false, 1, 4, 2, true},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Settings::DeleteAll();
        events.clear();
        transition->plays.clear();
        completedGroup->requests.clear();
        log.Clear();
        GameManager* manager = Manager({c.count, c.loop, c.level1}, c.stored);

        manager->LoadNextLevel();
        EXPECT_EQ(manager->GetCurrentLevelNumber(), c.number);
        EXPECT_EQ(LevelContext::CurrentLevelNumber(), c.number) << "game code sees the same level";
        EXPECT_EQ(manager->GetCurrentLevelIndex(), c.index);
        EXPECT_EQ(transition->plays, std::vector<std::string>{"index:" + std::to_string(c.level1 + c.index)});
        EXPECT_EQ(events, std::vector<std::string>{"started:" + std::to_string(c.number)});
        // A single false: the group is asked to hide once and is never asked to show.
        EXPECT_EQ(completedGroup->requests, std::vector<bool>{false});
        EXPECT_EQ(log.Contains("No more levels to load, did you forget to set the levels to loop?"), c.error);
        EXPECT_EQ(engine::Settings::GetInt(kKey), c.stored) << "only completion stores";

        runtime->DestroyImmediate(manager->GetGameObject());
    }
}

struct CompletionCase {
    const char* what;
    std::optional<int> stored;
    int count;
    bool loop;
    // No value means that the key must still be absent afterwards, not that it holds 0.
    std::optional<int> storedAfter;
    std::vector<std::string> events;
    bool gameCompleted;
};

TEST_F(GameManagerTest, CompletionStoresTheNextNumberUnlessTheGameIsOver) {
    // Without looping, the game is over once the number reaches the count, so 6 of 3 raises only
    // the final event and stays 6. At INT_MAX there is no next number, so the stored one stays
    // instead of overflowing.
    const CompletionCase cases[] = {
        {"first level", std::nullopt, 3, true, 2, {"completed:1"}, false},
        {"last scene, looping", 3, 3, true, 4, {"completed:3"}, false},
        {"not looping, before the end", 2, 3, false, 3, {"completed:2"}, false},
        {"not looping, the end", 6, 3, false, 6, {"all completed"}, true},
        {"not looping, one level, nothing stored",
         std::nullopt,
         1,
         false,
         std::nullopt,
         {"all completed"},
         true},
        {"largest number", INT_MAX, 2, true, INT_MAX, {"completed:" + std::to_string(INT_MAX)}, false},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Settings::DeleteAll();
        events.clear();
        completedGroup->requests.clear();
        gameCompletedGroup->requests.clear();
        log.Clear();
        GameManager* manager = Manager({c.count, c.loop, 1}, c.stored);
        // Read before completion, to compare with the number afterwards.
        const int number = manager->GetCurrentLevelNumber();

        manager->LevelCompleted();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(engine::Settings::HasKey(kKey), c.storedAfter.has_value());
        if (c.storedAfter) {
            EXPECT_EQ(engine::Settings::GetInt(kKey), *c.storedAfter);
        }
        // Exactly one of the two groups is shown: the one for the finished game or the one for the
        // finished level.
        EXPECT_EQ(gameCompletedGroup->requests,
                  c.gameCompleted ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(completedGroup->requests, c.gameCompleted ? std::vector<bool>{} : std::vector<bool>{true});
        EXPECT_EQ(log.Contains("All levels are completed!"), c.gameCompleted);
        EXPECT_EQ(manager->GetCurrentLevelNumber(), number)
            << "the number in play moves on with the next load";
        EXPECT_TRUE(transition->plays.empty());

        runtime->DestroyImmediate(manager->GetGameObject());
    }
}

TEST_F(GameManagerTest, ARestartAfterCompletionOpensTheNextLevel) {
    engine::SettingsStore store;  // outlives the runtimes, as the file does
    engine::Settings::Use(&store);
    store.SetInt(kKey, 2);
    // Level 2 is completed here, which leaves 3 in the store without loading anything.
    Manager({3, true, 1}, std::nullopt)->LevelCompleted();

    runtime.reset();  // quit on the level-completed screen
    runtime = std::make_unique<engine::Runtime>();
    // Selected again after the new runtime exists and before the manager is made, so that the
    // manager reads this store.
    engine::Settings::Use(&store);
    GameManager* manager = MakeManager({3, true, 1});
    // The 3 comes from the store alone, and its index is (3 - 1) % 3 = 2.
    EXPECT_EQ(manager->GetCurrentLevelNumber(), 3);
    EXPECT_EQ(manager->GetCurrentLevelIndex(), 2);
    runtime.reset();
    // The store is a local of this test, so the settings must let go of it before it is destroyed.
    engine::Settings::Use(nullptr);
}

// Each level leaves state under its "<n>_" keys; a session looping over the levels must not keep
// them all, and a later loop over the same scene starts fresh.
TEST_F(GameManagerTest, MovingOnForgetsTheFinishedLevelsKeys) {
    engine::Settings::SetInt("1_Player_Pos", 1);  // a game quit on the completed screen
    // Shares its first digit with level 1 but not the prefix 1_, so clearing level 1 has to match
    // the underscore as well.
    engine::Settings::SetInt("11_other", 1);
    GameManager* manager = Manager({3, true, 1}, 2);
    EXPECT_FALSE(engine::Settings::HasKey("1_Player_Pos")) << "the level before the stored one is done";
    // Seven levels over three scenes, so the same scenes come round again under new numbers.
    for (int level = 2; level <= 8; ++level) {
        ASSERT_EQ(manager->GetCurrentLevelNumber(), level);
        // Taken before moving on, because after LoadNextLevel the prefix belongs to the next
        // level.
        const std::string prefix = LevelContext::LevelKeyPrefix();
        for (const char* key : {"Player_Pos", "Player_Pos_X", "crumb_CARRIED", "beetle_health"}) {
            engine::Settings::SetInt(prefix + key, 1);
        }
        manager->LevelCompleted();
        EXPECT_TRUE(engine::Settings::HasKey(prefix + "crumb_CARRIED")) << "kept until the next level begins";
        manager->LoadNextLevel();
        EXPECT_FALSE(engine::Settings::HasKey(prefix + "crumb_CARRIED"));
        // The stored number, the other level's key and nothing else.
        EXPECT_EQ(engine::Settings::Current().All().size(), 2u) << "level " << level;
    }
    EXPECT_TRUE(engine::Settings::HasKey("11_other")) << "another level's keys are not the finished one's";
}

TEST_F(GameManagerTest, FailureShowsItsGroupAndReportsTheLevel) {
    GameManager* manager = Manager({3, true, 1}, 2);
    manager->LevelFailed();
    EXPECT_EQ(failedGroup->requests, std::vector<bool>{true});
    EXPECT_EQ(events, std::vector<std::string>{"failed:2"});
    EXPECT_TRUE(transition->plays.empty());
}

TEST_F(GameManagerTest, WorksWithoutAnyUIGroups) {
    GameManager* manager = MakeManager({2, false, 1});
    manager->LevelFailed();
    manager->LevelCompleted();
    manager->LoadNextLevel();
    // Level 2 of 2 without looping takes the end-of-game path, so a missing group is covered there
    // as well as after a normal completion.
    manager->LevelCompleted();
    EXPECT_EQ(manager->GetCurrentLevelNumber(), 2);
    EXPECT_EQ(transition->plays, std::vector<std::string>{"index:2"});
}

TEST_F(GameManagerTest, ASecondManagerRemovesItselfAndStaysInert) {
    GameManager* first = Manager({3, true, 1}, 1);
    // Asks to load on start, so the empty list of plays below also shows that the extra manager
    // ignores its own settings.
    GameManager* second = MakeManager({3, true, 1}, [](GameManager& m) { m.autoLoadLevelOnStart = true; });
    EXPECT_EQ(GameManager::Instance.Get(), first);
    second->LoadNextLevel();
    EXPECT_TRUE(transition->plays.empty());
    // The reference turns empty once its object is destroyed, so it can be tested after the step,
    // when the plain pointer may no longer be used.
    engine::Ref<GameManager> gone = second;
    runtime->Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(GameManager::Instance.Get(), first);
}

TEST_F(GameManagerTest, ButtonsCallTheLevelOperationsWhileTheManagerIsEnabled) {
    auto* next = Make("NextLevel")->AddComponent<engine::Button>();
    auto* retry = Make("Retry")->AddComponent<engine::Button>();
    GameManager* manager = Manager({3, true, 1}, 1);
    manager->lcNextLevelBTN = next;
    manager->lfRetryBTN = retry;
    // The buttons are wired when the manager is enabled; re-enable after setting them.
    manager->SetEnabled(false);
    manager->SetEnabled(true);

    next->Press();
    EXPECT_EQ(manager->GetCurrentLevelNumber(), 2);
    retry->Press();
    // Retry asks the failed group to hide, and this one request is still the only one after the
    // presses made while disabled.
    EXPECT_EQ(failedGroup->requests, std::vector<bool>{false});

    manager->SetEnabled(false);
    next->Press();
    retry->Press();
    EXPECT_EQ(manager->GetCurrentLevelNumber(), 2);
    EXPECT_EQ(failedGroup->requests, std::vector<bool>{false});

    manager->SetEnabled(true);
    next->Press();
    // One press moves on by one level, from 2 to 3. A listener left over from before the manager
    // was disabled would make it 4.
    EXPECT_EQ(manager->GetCurrentLevelNumber(), 3);
    // The two plays belong to the presses of the next button, at 1 + 1 and 1 + 2.
    EXPECT_EQ(transition->plays, (std::vector<std::string>{"index:2", "index:3"}));
}

}  // namespace
