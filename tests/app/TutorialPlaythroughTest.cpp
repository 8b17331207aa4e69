#include "app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/swarm/ColonyEnterance.h"
#include "game/tutorial/GuideBox.h"
#include "game/tutorial/Highlighter.h"
#include "game/tutorial/TutorialCycle.h"
#include "tests/app/StickScript.h"
#include "ui/visibility/UIElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Level 1's tutorial played the way a new player meets it: the game started on an empty store,
// steered with scripted touches only, quit part way and started again.
namespace {

namespace fs = std::filesystem;

using apptest::Leg;

// The start of level 1 walked by hand: the ants, then the crumb, lifted.
const std::vector<Leg> kToTheCrumb = {{0, 1, 1.27}, {0, 0, 0.3}, {1, -0.06, 1.7}, {0, 0, 2.6}};

// The rest of the level (the nest, the hatchery's two crumbs, the seed and the gate) is played by
// the bot, which steers with the same on-screen stick a player touches.
const std::vector<Leg> kBotPlays = {};

// What one launch showed of the tutorial.
struct Seen {
    std::vector<int> executed;        // step indices, in order
    std::vector<std::string> guides;  // the guide box's text at each execution
    bool completed = false;           // the cycle raised OnCompleted
    bool goalStillAhead = false;      // the colony still wanted more when it did
    bool handOverItsTarget = true;    // every frame the hand was shown, it stood on its target
    bool anyGuidance = false;         // the guide box was ever shown
    int lastStep = -1;
};

class TutorialPlaythroughTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("antswarm-tutorial-" + std::to_string(::getpid()));
    std::string settings = (folder / "settings.db").string();

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    int StoredInt(const std::string& key, int fallback) const {
        engine::SettingsStore store;
        store.Open(settings);
        return store.GetInt(key, fallback);
    }
    void StoreInt(const std::string& key, int value) const {
        engine::SettingsStore store;
        store.Open(settings);
        store.SetInt(key, value);
        store.Commit();
    }

    // One launch: walks `walk` and quits `after` seconds later; kBotPlays: the bot plays on until
    // the level is completed.
    Seen Play(const std::vector<Leg>& walk, double after) const {
        LaunchOptions options;
        options.headless = true;
        options.settingsPath = settings;
        options.contentDir = ANTSWARM_SHIPPED_CONTENT;
        if (walk.empty()) {
            // A phone's 30 frames a second: the level plays the same in half the frames.
            options.frameDt = 1.0 / 30.0;
            options.autoplay = true;
            options.autoplayLevels = 1;
            options.seconds = 240.0;
        } else {
            options.inputFile = (folder / "walk.json").string();
            std::ofstream(options.inputFile) << apptest::StickScriptFor(walk);
            options.seconds = apptest::WalkSeconds(walk) + after;
        }

        Seen seen;
        TutorialCycle* watched = nullptr;
        Application game(options);
        game.onFrame = [&](engine::Runtime& runtime) {
            auto* cycle = runtime.FindFirst<TutorialCycle>();
            if (cycle != nullptr && cycle != watched) {
                watched = cycle;
                cycle->OnStepExecuted.AddListener([&seen](int step) {
                    seen.executed.push_back(step);
                    const GuideBox* box = GuideBox::Instance.Get();
                    seen.guides.push_back(box != nullptr && box->guideTXT ? box->guideTXT->GetText() : "");
                });
                cycle->OnCompleted.AddListener([&seen, &runtime] {
                    seen.completed = true;
                    const ColonyEnterance* colony = runtime.FindFirst<ColonyEnterance>();
                    seen.goalStillAhead = colony != nullptr && !colony->RequirementsAchieved();
                });
            }
            if (cycle != nullptr) seen.lastStep = cycle->curStepIndex;
            if (GuideBox* box = GuideBox::Instance.Get();
                box != nullptr && box->boxUIE && box->boxUIE->Visible)
                seen.anyGuidance = true;
            Highlighter* highlighter = Highlighter::Instance.Get();
            if (cycle == nullptr || highlighter == nullptr || !highlighter->pointingHandUIE) return;
            const UIElement& hand = *highlighter->pointingHandUIE;
            const TutorialStep* step =
                cycle->curStepIndex >= 0 && cycle->curStepIndex < static_cast<int>(cycle->steps.size())
                    ? &cycle->steps[static_cast<std::size_t>(cycle->curStepIndex)]
                    : nullptr;
            if (!hand.Visible || step == nullptr || !step->pointAt) return;
            const engine::Vector3 at = hand.GetTransform()->Position();
            const engine::Vector3 target = step->pointAt->Position();
            if (std::hypot(at.x - target.x, at.y - target.y) > 1.0f) seen.handOverItsTarget = false;
        };
        EXPECT_EQ(game.Run(), 0);
        return seen;
    }
};

TEST_F(TutorialPlaythroughTest, AFirstLaunchIsTaughtLevelOneToTheEnd) {
    engine::LogCapture log;
    const Seen seen = Play(kBotPlays, 0.0);
    EXPECT_EQ(seen.executed, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(seen.guides.size(), 6u);
    EXPECT_NE(seen.guides[0].find("Drag"), std::string::npos) << seen.guides[0];
    EXPECT_NE(seen.guides[2].find("crumb"), std::string::npos) << seen.guides[2];
    EXPECT_NE(seen.guides[5].find("gate"), std::string::npos) << seen.guides[5];
    EXPECT_TRUE(seen.completed);
    EXPECT_TRUE(seen.goalStillAhead) << "the tutorial ends at the garden gate, with the meadow still to play";
    EXPECT_TRUE(seen.handOverItsTarget);
    EXPECT_EQ(StoredInt("Level1Tutorial_completed", 0), 1);
    for (const engine::LogCapture::Line& line : log.Lines()) {
        if (line.level == engine::Log::Level::Error) ADD_FAILURE() << line.text;
    }

    // Level 1 again (the levels loop): the tutorial is not shown a second time.
    StoreInt("CUR_LEVEL_NUMBER", 1);
    const Seen again = Play({{0, 1, 0.5}, {0, 0, 0.2}}, 1.0);
    EXPECT_TRUE(again.executed.empty());
    EXPECT_FALSE(again.anyGuidance);
    EXPECT_EQ(again.lastStep, -1);
}

TEST_F(TutorialPlaythroughTest, AQuitMidwayResumesAtItsStep) {
    // The ants and the crumb: the tutorial is at the nest when the game quits.
    const Seen first = Play(kToTheCrumb, 0.5);
    EXPECT_EQ(first.executed, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(StoredInt("Level1Tutorial_step", -1), 3);
    EXPECT_FALSE(first.completed);

    // Standing still after the restart: the nest's step is shown again, nothing earlier.
    const Seen again = Play({{0, 0, 0.5}}, 1.0);
    EXPECT_EQ(again.executed, (std::vector<int>{3}));
    ASSERT_EQ(again.guides.size(), 1u);
    EXPECT_EQ(again.guides[0], first.guides[3]);
    EXPECT_TRUE(again.handOverItsTarget);

    // And the rest of the level finishes it.
    const Seen rest = Play(kBotPlays, 0.0);
    EXPECT_EQ(rest.executed, (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(rest.completed);
    EXPECT_EQ(StoredInt("Level1Tutorial_completed", 0), 1);
}

}  // namespace
