/*
 * Plays one level scene made in code and checks how its controller relays the goal, hands control
 * back and forth, completes the level, drives the fader and keeps the leader's and swarm's places
 * between visits. SetUp prepares what outlives a level (screen, input, UI, manager, values);
 * MakeLevel then wires a fresh scene, and Leave unloads it, which is when a level still in
 * progress saves its places. Hooks write their names into one shared journal, so tests check both
 * which events came and in what order. A level needs a step after MakeLevel before its state is
 * looked at.
 */
#include "app/LevelManager.h"

#include "app/GameManager.h"
#include "app/ScreenFader.h"
#include "app/SettingsKeys.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Settings.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/Joystick.h"
#include "game/characters/PlayerMotor.h"
#include "game/combat/Healthy.h"
#include "game/items/ResourcesCheckArea.h"
#include "game/swarm/ColonyEnterance.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "tests/app/LevelFlowSupport.h"
#include "values/ScriptableFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Settings;
using engine::Vector2;
using engine::Vector3;
using KelvoKit::GameManager;
using Journal = std::vector<std::string>;

constexpr int kLevel = 3;
// Seconds between completing a level and reporting it; the tests step to fractions of it, such as
// 0.9 and then 0.2 more, to stand on either side.
constexpr float kDelay = 1.0f;
constexpr Vector2 kPress{200.0f, 300.0f};

// Checks the axes one by one, so a failure shows which coordinate is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The pieces of one level scene made in code: a joystick on a canvas, a leader with its swarm of
// four, a colony entrance whose goal is 5 sticks, a screen fader and the level's controller.
struct Level {
    // Plain pointers into the scene; they must not be used once Leave has unloaded it.
    engine::Scene* scene = nullptr;
    LevelManager* controller = nullptr;
    PlayerMotor* leader = nullptr;
    EntourageManager* swarm = nullptr;
    ColonyEnterance* entrance = nullptr;
    ZUtilities::Joystick* joystick = nullptr;
    ZUtilities::ScreenFader* fader = nullptr;
    engine::Image* faderImage = nullptr;
};

// Level 3 of a looping game of five, played on a 540 x 960 screen with scripted touches. The
// ants have no physics body: they stand wherever they were put, so a position shows where the
// level placed them.
class LevelManagerTest : public apptest::LevelFlowTest {
protected:
    engine::ScriptedInput* input = nullptr;
    // The fixture owns the two values, and levels hold bare pointers to them. They therefore carry
    // over from one level to the next within a test.
    std::unique_ptr<ScriptableFloat> followers;
    std::unique_ptr<ScriptableFloat> sticks;
    engine::GameObject* antTemplate = nullptr;
    GameManager* manager = nullptr;
    // Shared by the manager's hook and the controller's hooks, so the order between the two can be
    // checked.
    Journal journal;

    void SetUp() override {
        LevelFlowTest::SetUp();
        StartGame();
    }

    // What a run of the game has before a level opens: input, UI, the game manager at level 3 and
    // the follower count.
    void StartGame() {
        // No managers group here (its start-up hook says so); the manager is made below.
        runtime->Boot();
        // Drops what the boot logged, so that later counts of error lines start from zero.
        log.Clear();
        engine::Screen::SetSize(540, 960);
        input = &engine::ScriptedInput::Install(*runtime);
        engine::UiSystem::Install(*runtime);
        // Stored before the manager is made, so it wakes with level 3 as the current one.
        Settings::SetInt(KelvoKit::SettingsKeys::CurrentLevelNumber, kLevel);
        // Five levels, looping, the first at build index 0. The listener is added in the callback
        // that MakeManager runs before the manager wakes.
        manager = MakeManager({5, true, 0}, [this](GameManager& m) {
            m.OnLevelCompleted.AddListener(
                [this](int n) { journal.push_back("GameManager.OnLevelCompleted:" + std::to_string(n)); });
        });
        followers = std::make_unique<ScriptableFloat>();
        followers->id = "followers";
        // Four followers to begin with, which is the count ExpectSwarmAround insists on.
        followers->startValue = 4.0f;
        followers->OnEnable();
        sticks = std::make_unique<ScriptableFloat>();
        sticks->id = "sticks";
        sticks->OnEnable();
        // The template sits under a hidden holder, apart from the level's scene, so unloading a
        // level leaves it for the next one.
        antTemplate = Make("Ant", runtime->CreateHiddenHolder("Templates")->GetTransform());
        antTemplate->AddComponent<Follower>();
        // One health point, so a single point of damage would be enough to kill an ant.
        antTemplate->AddComponent<Healthy>()->maxHealth = 1;
    }

    // Builds and wires a whole level but does not step it; callers do that, often after changing
    // something first. It can be called again in the same test for a second visit.
    Level MakeLevel(const Vector3& leaderAt = {0.0f, 0.0f, 0.0f}) {
        Level level;
        // The build index is one below the level number, since level 1 is at index 0: level 3 gets
        // index 2.
        level.scene = runtime->CreateScene("Level3", kLevel - 1);
        runtime->SetActiveScene(level.scene);
        // Lives until the function returns, so it spans every component made and wired below,
        // whatever order they are created in.
        engine::Runtime::AwakeBatch batch(*runtime);

        engine::GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::UiRaycaster>();
        engine::RectTransform* base = MakeImage("Base", canvas->GetTransform());
        engine::RectTransform* stick = MakeImage("Stick", base->GetTransform());
        level.joystick = canvas->AddComponent<ZUtilities::Joystick>();
        level.joystick->myCanvas = canvas->GetComponent<engine::Canvas>();
        level.joystick->joystickRT = base;
        level.joystick->stickRT = stick;

        engine::GameObject* faderObject = Make("Fader");
        level.fader = faderObject->AddComponent<ZUtilities::ScreenFader>();
        level.faderImage = MakeImage("FaderImage", canvas->GetTransform())->GetComponent<engine::Image>();
        // The image starts hidden, so the fader test can see it being switched on and off.
        level.faderImage->GetGameObject()->SetActive(false);
        level.fader->faderIMG = level.faderImage;

        engine::GameObject* leader = Make("Leader");
        // Placed before its components are added, so they find the leader already at its starting
        // place.
        leader->GetTransform()->SetPosition(leaderAt);
        level.leader = leader->AddComponent<PlayerMotor>();
        level.swarm = leader->AddComponent<EntourageManager>();
        // These two distances set where the swarm stands: a ring of radius 1 with its edge 2 away
        // puts the centre 3 behind the leader.
        level.swarm->edgeDistanceToLeader = 2.0f;
        level.swarm->followerRadius = 1.0f;
        level.swarm->entourageCount = followers.get();
        level.swarm->followerTemplate = antTemplate;

        auto* area = Make("ColonyArea")->AddComponent<ResourcesCheckArea>();
        // The goal is met at 5 sticks; tests reach it with Add(5) or Set(5).
        area->requiredItems.emplace_back(sticks.get(), 5.0f);
        level.entrance = Make("Colony")->AddComponent<ColonyEnterance>();
        level.entrance->interactableArea = area;

        level.controller = Make("Level")->AddComponent<LevelManager>();
        level.controller->levelCompletionDelay = kDelay;
        // Each hook is noted under its own name, so a test can compare the journal with a plain
        // list.
        Note(level.controller->OnGoalAchieved, "OnGoalAchieved");
        Note(level.controller->OnLevelCompleted, "OnLevelCompleted");
        Note(level.controller->OnLevelCompletDelay, "OnLevelCompletDelay");
        Note(level.controller->OnPlayerLostControl, "OnPlayerLostControl");
        Note(level.controller->OnPlayerGainedsControl, "OnPlayerGainedsControl");
        return level;
    }

    engine::RectTransform* MakeImage(const std::string& name, engine::Transform* parent) {
        engine::GameObject* go = Make(name, parent);
        auto* rect = go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>()->raycastTarget = false;
        return rect;
    }

    // The lambda keeps its own copy of the name, because the parameter is gone by the time the
    // event fires.
    void Note(engine::Event<>& hook, std::string name) {
        hook.AddListener([this, name] { journal.push_back(name); });
    }

    // Added to a failed count of errors so that the output shows which lines were logged.
    std::string ErrorLines() const {
        std::string text;
        for (const auto& line : log.Lines())
            if (line.level == engine::Log::Level::Error) text += line.text + "\n";
        return text;
    }

    void Leave(const Level& level) { runtime->UnloadScene(level.scene); }

    // Scripted touches are filed under absolute frame numbers. Frame(1) is the next frame to be
    // stepped, so at frame 40 it gives 41.
    static int Frame(int n) { return static_cast<int>(engine::Time::FrameCount()) + n; }

    // Presses in the next frame and drags `offset` pixels in the one after.
    void PressAndDrag(Vector2 offset) {
        // Press and drag are put in separate frames, so the joystick sees the touch begin before
        // it moves; the two steps then play both.
        input->PressAt(Frame(1), kPress);
        input->MoveAt(Frame(2), kPress + offset);
        runtime->StepFrames(2);
    }
    void Release() {
        input->ReleaseAt(Frame(1));
        runtime->Step();
    }

    // Goes by the marker key and not by the coordinates, so a place that was never saved differs
    // from one saved at the origin.
    static std::optional<Vector3> Saved(const std::string& key) {
        if (!Settings::HasKey(key)) return std::nullopt;
        return LevelManager::LoadVector3(key);
    }
    // Removes the marker and the three axis keys of both places, which are the four keys
    // SaveVector3 writes for each.
    static void ClearSaved(int levelNumber) {
        for (const std::string& key : {LevelManager::PlayerPositionKey(levelNumber),
                                       LevelManager::EntouragePositionKey(levelNumber)}) {
            Settings::DeleteKey(key);
            for (const char* axis : {"_X", "_Y", "_Z"}) Settings::DeleteKey(key + axis);
        }
    }

    // Every follower stands on its slot around `center`.
    static void ExpectSwarmAround(const EntourageManager& swarm, const Vector3& center,
                                  const std::string& what) {
        // The centre is checked first, since the followers' places below are worked out from it.
        ExpectNear(swarm.GetFormation().Center, center, what + ": centre");
        // The loop relies on this count. A failure leaves this helper, while the calling test goes
        // on.
        ASSERT_EQ(swarm.GetEntourageCount(), 4) << what;
        for (int i = 0; i < swarm.GetEntourageCount(); ++i) {
            // Slot positions are offsets from the centre, so a follower's place in the world is
            // the sum of the two.
            ExpectNear(swarm.GetEntourage()[i]->GetTransform()->Position(),
                       center + swarm.GetFormation().Positions.at(i),
                       what + ": follower " + std::to_string(i));
        }
    }
};

// Fixes the stored format, which saves from earlier runs depend on: a marker key set to 1 and one
// key for each axis.
TEST_F(LevelManagerTest, KeysCarryTheLevelNumberInPlainDigits) {
    EXPECT_EQ(LevelManager::PlayerPositionKey(3), "3_Player_Pos");
    EXPECT_EQ(LevelManager::EntouragePositionKey(120), "120_Entourage_Pos");

    LevelManager::SaveVector3("3_Player_Pos", Vector3(1.5f, -2.0f, 30.25f));
    EXPECT_EQ(Settings::GetInt("3_Player_Pos"), 1);
    EXPECT_EQ(Settings::GetFloat("3_Player_Pos_X"), 1.5f);
    EXPECT_EQ(Settings::GetFloat("3_Player_Pos_Y"), -2.0f);
    EXPECT_EQ(Settings::GetFloat("3_Player_Pos_Z"), 30.25f);

    // A missing axis reads as 0 while the others keep their values, so a partly written place
    // still loads.
    Settings::DeleteKey("3_Player_Pos_Y");
    EXPECT_EQ(LevelManager::LoadVector3("3_Player_Pos"), Vector3(1.5f, 0.0f, 30.25f));
}

TEST_F(LevelManagerTest, TheEntrancesGoalIsRelayedAndKeptAsACheckpoint) {
    Level level = MakeLevel({1.0f, 0.0f, 2.0f});
    runtime->Step();
    EXPECT_TRUE(journal.empty());

    // Meeting the goal raises the event and saves at once: no frame is stepped between this line
    // and the checks.
    sticks->Add(5.0f);
    ASSERT_TRUE(level.entrance->RequirementsAchieved());

    EXPECT_EQ(journal, Journal{"OnGoalAchieved"});
    // The fallback of -1 on all axes matches neither expected place, so a missing save fails the
    // comparison instead of throwing.
    ExpectNear(Saved("3_Player_Pos").value_or(Vector3(-1.0f)), Vector3(1.0f, 0.0f, 2.0f), "leader");
    ExpectNear(Saved("3_Entourage_Pos").value_or(Vector3(-1.0f)), level.swarm->GetFormation().Center,
               "centre");
}

// The entrance can announce a goal met already (its values are stored) before the controller has
// started: the place saved last time must still be where the level resumes.
TEST_F(LevelManagerTest, AGoalMetWhenTheLevelLoadsKeepsTheSavedPlace) {
    // Differs from the origin, where MakeLevel puts the leader, so saving too early would replace
    // it with zeros and be noticed.
    const Vector3 leader(10.0f, 0.0f, -4.0f);
    LevelManager::SaveVector3(LevelManager::EntouragePositionKey(kLevel), Vector3(9.0f, 0.0f, -5.0f));
    LevelManager::SaveVector3(LevelManager::PlayerPositionKey(kLevel), leader);
    // Set before the level exists, so the entrance finds its goal met as soon as it looks.
    sticks->Set(5.0f, true);
    Level level = MakeLevel();
    runtime->Step();
    ASSERT_TRUE(level.entrance->RequirementsAchieved());
    EXPECT_EQ(journal.front(), "OnGoalAchieved");
    ExpectNear(level.leader->GetTransform()->Position(), leader, "leader");
    EXPECT_EQ(Saved(LevelManager::PlayerPositionKey(kLevel)), leader);
    // Catches a save made before the controller knew which level it belongs to.
    EXPECT_FALSE(Settings::HasKey(LevelManager::PlayerPositionKey(1))) << "nothing under another number";
}

TEST_F(LevelManagerTest, ColonyEntryCompletesTheLevelOnceAfterTheDelay) {
    Level level = MakeLevel();
    runtime->Step();

    // Entering the colony raises OnLevelCompleted straight away; the report to the manager waits
    // for the delay.
    level.leader->EnterColony();
    EXPECT_EQ(journal, Journal{"OnLevelCompleted"});

    runtime->StepSeconds(kDelay * 0.9f);
    EXPECT_EQ(journal, Journal{"OnLevelCompleted"});
    // The stored level must not move on during the delay.
    EXPECT_EQ(Settings::GetInt(KelvoKit::SettingsKeys::CurrentLevelNumber), kLevel);

    // In total 1.1 s have passed, just over the delay of 1 s. The controller's delayed event comes
    // before the manager's report, which carries the number of the level completed, 3.
    runtime->StepSeconds(kDelay * 0.2f);
    const Journal completed{"OnLevelCompleted", "OnLevelCompletDelay", "GameManager.OnLevelCompleted:3"};
    EXPECT_EQ(journal, completed);
    // Completing level 3 of five stores 4, so the looping does not come into play.
    EXPECT_EQ(Settings::GetInt(KelvoKit::SettingsKeys::CurrentLevelNumber), kLevel + 1);

    // A second entry must not report the level twice.
    level.controller->CompleteLevel();
    // Longer than the full delay, so a second report would have had time to appear.
    runtime->StepSeconds(kDelay * 1.5f);
    EXPECT_EQ(journal, completed);
}

TEST_F(LevelManagerTest, TakingControlStopsAHeldLeaderAndGivingItBackLetsTheNextTouchSteer) {
    Level level = MakeLevel();
    runtime->Step();
    PressAndDrag(Vector2(100.0f, 0.0f));
    ASSERT_TRUE(level.joystick->BeingController());
    // Dragging 100 pixels to the right gives a direction of length 1 along x.
    ASSERT_EQ(level.leader->InputDirection(), Vector3(1.0f, 0.0f, 0.0f));

    // Taken away while the finger is still down; the direction must drop to zero in the same call,
    // without waiting for a frame.
    level.controller->DisablePlayerInput();
    EXPECT_EQ(journal, Journal{"OnPlayerLostControl"});
    EXPECT_EQ(level.leader->InputDirection(), Vector3(0.0f));
    EXPECT_FALSE(level.joystick->BeingController());

    // The finger keeps dragging, lifts and presses again: the leader stays put.
    input->MoveAt(Frame(1), kPress + Vector2(0.0f, 100.0f));
    runtime->Step();
    Release();
    // The same drag that steered the leader above does nothing while control is away.
    PressAndDrag(Vector2(100.0f, 0.0f));
    EXPECT_FALSE(level.joystick->BeingController());
    EXPECT_EQ(level.leader->InputDirection(), Vector3(0.0f));
    Release();

    level.controller->EnablePlayerInput();
    EXPECT_EQ(journal, (Journal{"OnPlayerLostControl", "OnPlayerGainedsControl"}));
    // This drag goes down the screen and gives -1 along y, so the direction here comes from the
    // new touch and not from the earlier one.
    PressAndDrag(Vector2(0.0f, -100.0f));
    EXPECT_TRUE(level.joystick->BeingController());
    EXPECT_EQ(level.leader->InputDirection(), Vector3(0.0f, -1.0f, 0.0f));

    // Giving control that is already there only tells about it.
    level.controller->EnablePlayerInput();
    // The touch in progress survives the second call, so enabling twice does not interrupt
    // steering.
    EXPECT_TRUE(level.joystick->IsActive);
    EXPECT_TRUE(level.joystick->BeingController());
    EXPECT_EQ(journal.back(), "OnPlayerGainedsControl");
}

TEST_F(LevelManagerTest, SavedPositionsOfTheLevelAreTakenBeforeTheFirstFrame) {
    const Vector3 scene(0.0f, 0.0f, 0.0f);
    // Four followers fill the centre and a ring of radius 1: the centre stands 2 + 1 behind the
    // leader, which faces +z.
    const Vector3 behind(0.0f, 0.0f, -3.0f);
    const Vector3 leader(10.0f, 0.0f, -4.0f);
    const Vector3 center(9.0f, 0.0f, -5.0f);
    // An infinite coordinate stands for damaged storage: the level must fall back to the scene's
    // own places and log one error.
    const float inf = std::numeric_limits<float>::infinity();
    // Saves are written under `savedLevel`, but the level played is kLevel each time, so a save
    // for level 2 must have no effect.
    struct Case {
        const char* what;
        int savedLevel;
        std::optional<Vector3> savedLeader, savedCenter;
        Vector3 leader, center;  // where the level starts
        bool error;
    };
    const Case cases[] = {
        {"nothing saved", kLevel, std::nullopt, std::nullopt, scene, scene + behind, false},
        {"both saved", kLevel, leader, center, leader, center, false},
        {"saved for another level number", kLevel - 1, leader, center, scene, scene + behind, false},
        // A centre without its marker was never written: the swarm keeps its place behind.
        {"only the leader saved", kLevel, leader, std::nullopt, leader, leader + behind, false},
        {"a coordinate out of range", kLevel, Vector3(inf, 0.0f, 0.0f), center, scene, scene + behind, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaving the previous case's level wrote its places, so both numbers are cleared before
        // this case writes its own.
        ClearSaved(kLevel);
        ClearSaved(kLevel - 1);
        if (c.savedCenter)
            LevelManager::SaveVector3(LevelManager::EntouragePositionKey(c.savedLevel), *c.savedCenter);
        if (c.savedLeader)
            LevelManager::SaveVector3(LevelManager::PlayerPositionKey(c.savedLevel), *c.savedLeader);
        // Cleared right before the level is made, so the count below covers just this case's
        // loading.
        log.Clear();

        Level level = MakeLevel(scene);
        runtime->Step();

        ExpectNear(level.leader->GetTransform()->Position(), c.leader, "leader");
        // With a saved centre the swarm stands there. Without one it stands 3 behind the leader:
        // for a leader at (10, 0, -4) that is (10, 0, -7).
        ExpectSwarmAround(*level.swarm, c.center, "swarm");
        EXPECT_EQ(log.Count(engine::Log::Level::Error), c.error ? 1u : 0u) << ErrorLines();
        Leave(level);
    }
}

TEST_F(LevelManagerTest, LeavingPartWayKeepsTheLastPlaceForTheNextVisit) {
    Level first = MakeLevel();
    runtime->Step();
    first.leader->GetTransform()->SetPosition(Vector3(6.0f, 0.0f, 8.0f));
    // A few frames for the swarm to be pulled after the leader, so the centre to be saved is no
    // longer its starting one.
    runtime->StepFrames(3);
    const Vector3 center = first.swarm->GetFormation().Center;
    ASSERT_NE(center, Vector3(0.0f)) << "the swarm was to be towed behind the leader";
    // Moving alone saves nothing; the write comes when the scene is unloaded.
    EXPECT_FALSE(Saved("3_Player_Pos"));

    Leave(first);
    ExpectNear(Saved("3_Player_Pos").value_or(Vector3(-1.0f)), Vector3(6.0f, 0.0f, 8.0f), "saved leader");
    ExpectNear(Saved("3_Entourage_Pos").value_or(Vector3(-1.0f)), center, "saved centre");

    // The second level places its leader at the origin, so finding it at (6, 0, 8) shows the saved
    // place was used.
    Level again = MakeLevel();
    runtime->Step();
    ExpectNear(again.leader->GetTransform()->Position(), Vector3(6.0f, 0.0f, 8.0f), "leader");
    ExpectSwarmAround(*again.swarm, center, "swarm");
}

// A store of its own outlives the runtime, as the game's file does.
class LevelRestartTest : public LevelManagerTest {
protected:
    engine::SettingsStore store;
};

TEST_F(LevelRestartTest, QuittingPartWayResumesThereAfterARestart) {
    // SetUp has already started a game on the settings in use until now, so the current level must
    // be stored again in this store.
    Settings::Use(&store);
    store.SetInt(KelvoKit::SettingsKeys::CurrentLevelNumber, kLevel);
    Level level = MakeLevel();
    runtime->Step();
    level.leader->GetTransform()->SetPosition(Vector3(-7.0f, 0.5f, 3.0f));
    runtime->Step();

    // The old runtime goes first: its shutdown clears every class-wide state.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    // The shutdown also dropped the choice of store, so it is made again before StartGame reads or
    // writes any setting.
    Settings::Use(&store);
    StartGame();
    Level resumed = MakeLevel();
    runtime->Step();
    ExpectNear(resumed.leader->GetTransform()->Position(), Vector3(-7.0f, 0.5f, 3.0f), "leader");
    // The store belongs to the derived fixture and is destroyed before the base class's runtime. A
    // level still open saves its places on shutdown, so the runtime has to go while the store
    // exists.
    runtime = nullptr;
}

TEST_F(LevelManagerTest, WhatALevelLeavesToItsNextVisit) {
    const Vector3 checkpoint(4.0f, 0.0f, 4.0f);
    const Vector3 last(9.0f, 0.0f, 9.0f);
    // EnteredColony leaves the scene before the delay has run out, Completed after it.
    enum class Ending { None, Failed, EnteredColony, Completed };
    struct Case {
        const char* what;
        bool checkpoint;
        Ending ending;
        std::optional<Vector3> saved;  // the leader's saved place after leaving
    };
    // The cases that complete the level come last: completion empties the follower count.
    const Case cases[] = {
        {"left part-way", false, Ending::None, last},
        {"left part-way after a checkpoint", true, Ending::None, last},
        {"failed after a checkpoint", true, Ending::Failed, checkpoint},
        {"failed without a checkpoint", false, Ending::Failed, std::nullopt},
        {"left on the way into the colony", true, Ending::EnteredColony, checkpoint},
        {"completed after a checkpoint", true, Ending::Completed, std::nullopt},
        {"completed without a checkpoint", false, Ending::Completed, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass also leaves a second level at its end, and that may save a place which must
        // not leak into the next case.
        ClearSaved(kLevel);
        Level level = MakeLevel();
        runtime->Step();
        level.leader->GetTransform()->SetPosition(checkpoint);
        runtime->Step();
        // A checkpoint is taken at (4, 0, 4); the leader is moved to (9, 0, 9) afterwards, so the
        // saved place tells which of the two was kept.
        if (c.checkpoint) level.controller->SavePositions();
        if (c.ending == Ending::Failed) manager->LevelFailed();
        if (c.ending == Ending::EnteredColony || c.ending == Ending::Completed) level.leader->EnterColony();
        // Wherever the leader ends up now is no place to come back to unless the level goes on.
        level.leader->GetTransform()->SetPosition(last);
        runtime->Step();
        // Stepping 1.5 s goes past the delay of 1 s; the other endings leave after a single frame.
        if (c.ending == Ending::Completed) runtime->StepSeconds(kDelay * 1.5f);
        Leave(level);

        const std::optional<Vector3> saved = Saved("3_Player_Pos");
        // Checked first, because reading an empty optional below would be invalid.
        ASSERT_EQ(saved.has_value(), c.saved.has_value());
        if (c.saved) ExpectNear(*saved, *c.saved, "saved");

        Level next = MakeLevel();
        runtime->Step();
        // With nothing saved the leader starts where MakeLevel puts it, at the origin.
        ExpectNear(next.leader->GetTransform()->Position(), c.saved.value_or(Vector3(0.0f)), "next visit");
        Leave(next);
    }
}

TEST_F(LevelManagerTest, NoCheckpointIsTakenOnceTheLevelIsOver) {
    struct Case {
        const char* what;
        bool fail;  // else the leader enters the colony
    };
    for (const Case& c : {Case{"failed", true}, Case{"entered the colony", false}}) {
        SCOPED_TRACE(c.what);
        ClearSaved(kLevel);
        Level level = MakeLevel();
        runtime->Step();
        if (c.fail) {
            manager->LevelFailed();
        } else {
            level.leader->EnterColony();
        }
        // Drops the events of the ending itself, so what is left comes from the two calls below.
        journal.clear();
        level.controller->SavePositions();
        // The goal is still announced once the level is over, but the checkpoint that goes with it
        // is not written.
        level.controller->GoalAchieved();
        EXPECT_FALSE(Saved("3_Player_Pos"));
        EXPECT_EQ(journal, Journal{"OnGoalAchieved"});
        Leave(level);
    }
}

TEST_F(LevelManagerTest, FaderOperationsReachTheLevelsFader) {
    Level level = MakeLevel();
    runtime->Step();

    level.controller->SetScreenFaderColorToWhite();
    level.controller->ShowScreenFader(0.2f);
    // Stepping 0.3 s lets the fade of 0.2 s finish, so the checks see its end state and not a
    // shade in between.
    runtime->StepSeconds(0.3f);
    EXPECT_TRUE(level.faderImage->GetGameObject()->ActiveSelf());
    const engine::Color shown = level.faderImage->color;
    EXPECT_EQ(shown.r, 1.0f);
    EXPECT_EQ(shown.a, 1.0f);

    // The alpha of 0.5 matters for the next call: setting black must bring it back to 1.
    level.controller->SetScreenFaderColor(engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(level.fader->faderColor.b, 0.6f);
    level.controller->SetScreenFaderColorToBlack();
    EXPECT_EQ(level.fader->faderColor.r, 0.0f);
    EXPECT_EQ(level.fader->faderColor.a, 1.0f);

    level.controller->HideScreenFader(0.2f);
    runtime->StepSeconds(0.3f);
    // Once the fade out is done the image object itself is inactive again, not just transparent.
    EXPECT_FALSE(level.faderImage->GetGameObject()->ActiveSelf());
}

TEST_F(LevelManagerTest, AControllerAloneSaysWhatIsMissingAndStillCompletes) {
    runtime->SetActiveScene(runtime->CreateScene("Bare"));
    // Made outside an awake batch and with nothing to find in the scene, so the errors for the
    // missing pieces are logged by the time they are counted.
    auto* controller = Make("Level")->AddComponent<LevelManager>();
    controller->levelCompletionDelay = kDelay;
    Note(controller->OnLevelCompleted, "OnLevelCompleted");
    Note(controller->OnPlayerLostControl, "OnPlayerLostControl");
    Note(controller->OnPlayerGainedsControl, "OnPlayerGainedsControl");
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 4u);  // leader, joystick, fader, entrance
    runtime->Step();
    // Clears the four errors, so the next count covers just the calls below.
    log.Clear();

    // Without a leader, joystick or fader these calls must do without them quietly; the control
    // events are still raised.
    controller->DisablePlayerInput();
    controller->EnablePlayerInput();
    controller->ShowScreenFader(0.1f);
    controller->SetScreenFaderColorToWhite();
    controller->SavePositions();
    controller->BeginCinematic(false);
    controller->StopMusic(0.5f);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 2u);  // no cinematic manager, no music player
    // With no leader there is no place to save, so not even the marker is written.
    EXPECT_FALSE(Saved("3_Player_Pos"));

    controller->CompleteLevel();
    runtime->StepSeconds(kDelay * 1.5f);
    // OnLevelCompletDelay is not in the list because this test did not attach a note to it.
    EXPECT_EQ(journal, (Journal{"OnPlayerLostControl", "OnPlayerGainedsControl", "OnLevelCompleted",
                                "GameManager.OnLevelCompleted:3"}));
}

}  // namespace
