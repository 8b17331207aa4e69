#include "app/Application.h"
#include "app/LevelLossWatch.h"
#include "app/SettingsKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "game/combat/Boss.h"
#include "game/combat/Cat.h"
#include "game/combat/CharacterAttacker.h"
#include "game/combat/DestroyableBlock.h"
#include "game/items/Carryable.h"
#include "game/items/ResourcesConsumptionArea.h"
#include "game/items/StoredSwitch.h"
#include "game/swarm/ColonyEnterance.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/PickableFollower.h"
#include "game/tutorial/TutorialCycle.h"
#include "kit/utilities/audio/MusicPlayer.h"
#include "kit/utilities/audio/SFXSource.h"
#include "tests/app/StickScript.h"
#include "ui/visibility/UIElementsGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using apptest::Leg;

// A level and the way a player walks it with the joystick alone.
struct Playthrough {
    const char* name;
    int level;
    std::vector<Leg> route;
    // The scene the completed panel's Next button opens.
    const char* nextScene;
};

// After the route the colony takes a few seconds to hand over to the completed panel; then its Next
// button (centred, a little below the middle of the screen) is tapped.
constexpr double kTapAfterRoute = 4.5;
constexpr double kNextU = 0.5, kNextV = 0.4375;

// The route as a scripted-input file: the walk, then a tap on the completed panel's Next button.
std::string ScriptFor(const std::vector<Leg>& route) {
    apptest::StickScript script;
    script.Walk(route);
    script.TapAfter(kTapAfterRoute, kNextU, kNextV);
    return script.Text();
}

// Game time until the Next button has been let go.
double ScriptSeconds(const std::vector<Leg>& route) {
    return apptest::WalkSeconds(route) + kTapAfterRoute + 0.1;
}

// Level 1 is a place of choices (its nest, a hatchery fed from two corners, ants off the way); the
// bot plays it (LevelOneRunTest, AutoplayLevelsTest) and the tutorial test walks its start by hand.
// Level 2: four ants and a crumb for the nest, two more crumbs for its other steps (three ants
// each), a crumb from the far corner taken round the fallen log and past the twig, which the swarm
// is big enough to push aside by then, into the granary; the pen's two ants and two crumbs, and
// the last crumb, into the granary's other steps, which hatch ants and bring out the seed; lifting
// it meets the goal (eighteen ants, one seed).
// Levels 3 on are places with turns and choices of order; the bot plays them (AutoplayLevelsTest).
// clang-format off
const Playthrough kPlaythroughs[] = {
    {"Level2", 2,
     {
      {0, 1, 1.28}, {0, 0, 2.6},  // the four ants and the first crumb, lifted
      {-1, 0.48, 1.66}, {0, 0, 1.8},  // into the nest
      {-0.19, -1, 1.75}, {0, 0, 2.6}, {0.19, 1, 1.75}, {0, 0, 1.8},  // the second crumb into the nest
      {1, -0.33, 3.34}, {0, 0, 2.6}, {-1, 0.33, 3.34}, {0, 0, 1.8},  // the third crumb: the nest is done
      {1, -0.59, 4.06}, {0, 0, 2.6},  // the crumb in the far corner
      {-1, 0.86, 4.17}, {0, 1, 1}, {1, 0, 0.5}, {1, 0.38, 2.32}, {0, 0, 1.8},  // past the twig, pushed aside, into the granary
      {-1, -0.38, 2.32}, {-1, 0.17, 0.51}, {0, 1, 0.58}, {-0.31, 1, 0.56}, {0, 0, 2.6},  // into the pen: an ant and a crumb
      {0.24, -1, 0.72}, {0, -1, 0.42}, {1, -0.17, 0.51}, {1, 0.38, 2.32}, {0, 0, 1.8},  // the granary's second step
      {-1, -0.38, 2.32}, {-1, 0.17, 0.51}, {0, 1, 0.58}, {-1, 0.9, 1.12}, {0.59, -1, 0.33}, {0, 0, 2.6},  // the pen's other ant and crumb
      {1, -0.7, 0.81}, {0, -1, 0.58}, {1, -0.17, 0.51}, {1, 0.38, 2.32}, {0, 0, 1.8},  // half of the granary's last step
      {0.19, 1, 0.88}, {0, 0, 2.6}, {-0.19, -1, 0.88}, {0, 0, 2},  // the last crumb: the seed comes out
      {-1, 0.53, 1.13}, {0, 0, 2.6},  // the seed, lifted
      {-1, 0.93, 0.68}, {0, 1, 1.33}, {0, 0, 1},  // through the gate into the colony
     },
     "Level3"},
};
// clang-format on

void PrintTo(const Playthrough& play, std::ostream* out) { *out << play.name; }

class LevelPlaythroughTest : public ::testing::TestWithParam<Playthrough> {
protected:
    fs::path folder = fs::temp_directory_path() /
                      ("antswarm-playthrough-" + std::to_string(::getpid()) + "-" + GetParam().name);
    std::string settings = (folder / "settings.db").string();

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    void StoreLevel(int level) const {
        engine::SettingsStore store;
        store.Open(settings);
        store.SetInt(KelvoKit::SettingsKeys::CurrentLevelNumber, level);
        store.Commit();
    }
    int StoredLevel() const {
        engine::SettingsStore store;
        store.Open(settings);
        return store.GetInt(KelvoKit::SettingsKeys::CurrentLevelNumber, 0);
    }
};

TEST_P(LevelPlaythroughTest, TheScriptedWalkCompletesTheLevel) {
    const Playthrough& play = GetParam();
    if (play.level != 1) StoreLevel(play.level);
    const std::string script = (folder / "route.json").string();
    std::ofstream(script) << ScriptFor(play.route);

    LaunchOptions options;
    options.headless = true;
    options.settingsPath = settings;
    options.contentDir = ANTSWARM_SHIPPED_CONTENT;
    options.inputFile = script;
    // Time enough after the tap for the next level to load.
    options.seconds = ScriptSeconds(play.route) + 3.0;

    engine::LogCapture log;
    std::string trace;
    bool playedTheLevel = false, goalMet = false, nextOpened = false;
    double completedAt = -1.0;
    double nextTrace = 0.0;
    Application game(options);
    game.onFrame = [&](engine::Runtime& runtime) {
        const std::string scene = engine::SceneManager::Current()->ActiveSceneName();
        playedTheLevel = playedTheLevel || scene == play.name;
        nextOpened = nextOpened || (completedAt >= 0.0 && scene == play.nextScene);
        if (auto* entrance = runtime.FindFirst<ColonyEnterance>())
            goalMet = goalMet || entrance->RequirementsAchieved();
        for (auto* group : runtime.FindAll<UIElementsGroup>(true)) {
            if (group->GetGameObject()->Name() == "LevelCompleted" && group->Visible && completedAt < 0.0)
                completedAt = engine::Time::GameTime();
        }
        auto* swarm = runtime.FindFirst<EntourageManager>();
        const double now = engine::Time::GameTime();
        if (swarm == nullptr || now < nextTrace) return;
        nextTrace = now + 0.5;
        const engine::Vector3 at = swarm->GetTransform()->Position();
        engine::GameObject* load = swarm->GetCarriedObject();
        char line[160];
        std::snprintf(line, sizeof line, "t=%.1f leader=(%.1f, %.1f) ants=%d goal=%d carrying=%s\n", now,
                      at.x, at.z, swarm->GetEntourageCount(), goalMet ? 1 : 0,
                      load != nullptr ? load->Name().c_str() : "-");
        trace += line;
    };
    EXPECT_EQ(game.Run(), 0);

    EXPECT_TRUE(playedTheLevel);
    EXPECT_TRUE(goalMet) << trace;
    ASSERT_GE(completedAt, 0.0) << "the level-completed panel never showed\n" << trace;
    EXPECT_EQ(StoredLevel(), play.level + 1);
    EXPECT_TRUE(nextOpened) << "Next did not open " << play.nextScene;
    if (std::getenv("ANTSWARM_TRACE") != nullptr) std::cout << trace;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        if (line.level == engine::Log::Level::Error) ADD_FAILURE() << line.text;
    }
}

// The bot plays from the splash, headless at a phone's 30 frames a second, on the store in `folder`.
LaunchOptions BotLaunch(const fs::path& folder, double seconds) {
    LaunchOptions options;
    options.headless = true;
    options.settingsPath = (folder / "settings.db").string();
    options.contentDir = ANTSWARM_SHIPPED_CONTENT;
    options.frameDt = 1.0 / 30.0;
    options.autoplay = true;
    options.seconds = seconds;
    return options;
}

// Quitting part way through a level and starting the game again.
class QuitAndRestartTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("antswarm-restart-" + std::to_string(::getpid()));

    // What the last frame of a run showed.
    struct Seen {
        int ants = -1;
        std::size_t lying = 0;
        std::vector<std::string> carryables;  // those still in the level
        std::vector<int> blocks;              // health of each block still standing
        int boss = -1;                        // the boss's health; -1 when there is none in the level
        bool catFed = false;
        bool passageOpen = false;  // the cat's blocker is gone
        // The blocks' and the boss's health in the first frame of the level, as it was loaded.
        std::vector<int> blocksAtStart;
        int bossAtStart = -1;
        int levelFrames = 0;
        std::vector<std::string> switched;  // the stored switches that have switched
        std::map<std::string, int> areaLevels;
        int tutorialStep = -2;  // the tutorial's current step; -2 when the level has none
        engine::Vector3 leader{0.0f};
    };

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    void StoreLevel(int level) const {
        engine::SettingsStore store;
        store.Open((folder / "settings.db").string());
        store.SetInt(KelvoKit::SettingsKeys::CurrentLevelNumber, level);
        store.Commit();
    }

    static void Look(engine::Runtime& runtime, Seen& seen) {
        auto* swarm = runtime.FindFirst<EntourageManager>();
        if (swarm == nullptr) return;
        seen.ants = swarm->GetEntourageCount();
        seen.lying = runtime.FindAll<PickableFollower>().size();
        seen.carryables.clear();
        for (Carryable* carryable : runtime.FindAll<Carryable>())
            seen.carryables.push_back(carryable->GetGameObject()->Name());
        seen.switched.clear();
        for (StoredSwitch* stored : runtime.FindAll<StoredSwitch>(true)) {
            if (stored->IsSwitched()) seen.switched.push_back(stored->GetGameObject()->Name());
        }
        for (ResourcesConsumptionArea* area : runtime.FindAll<ResourcesConsumptionArea>(true))
            seen.areaLevels[area->GetGameObject()->Name()] = area->GetLevel();
        TutorialCycle* tutorial = runtime.FindFirst<TutorialCycle>();
        seen.tutorialStep = tutorial != nullptr ? tutorial->curStepIndex : -2;
        seen.leader = swarm->GetTransform()->Position();
        seen.blocks.clear();
        for (DestroyableBlock* block : runtime.FindAll<DestroyableBlock>())
            seen.blocks.push_back(block->CurHealth());
        Boss* boss = runtime.FindFirst<Boss>();
        seen.boss = boss != nullptr ? boss->CurHealth() : -1;
        // Health is read when the level's objects first run, in its first frame.
        if (++seen.levelFrames == 2) {
            seen.blocksAtStart = seen.blocks;
            seen.bossAtStart = seen.boss;
        }
        if (Cat* cat = runtime.FindFirst<Cat>()) {
            seen.catFed = cat->HasEaten();
            seen.passageOpen = cat->blockingCollider && !cat->blockingCollider->ActiveSelf();
        }
    }

    // Lets the bot play from the splash and quits as soon as `until` holds for what the frame showed.
    Seen PlayUntil(const std::function<bool(const Seen&)>& until, double seconds = 300.0) const {
        const LaunchOptions options = BotLaunch(folder, seconds);
        Seen seen;
        bool met = false;
        Application game(options);
        game.onFrame = [&](engine::Runtime& runtime) {
            Look(runtime, seen);
            if (seen.ants < 0 || !until(seen)) return;
            met = true;
            game.Stop();
        };
        EXPECT_EQ(game.Run(), 0);
        EXPECT_TRUE(met) << "the bot never got there";
        return seen;
    }

    // Walks `route` from the splash (none: stands still) and quits a second after it.
    Seen Play(const std::vector<Leg>& route) const {
        LaunchOptions options;
        options.headless = true;
        options.settingsPath = (folder / "settings.db").string();
        options.contentDir = ANTSWARM_SHIPPED_CONTENT;
        double seconds = apptest::kWalkStartsAt + 1.0;
        if (!route.empty()) {
            options.inputFile = (folder / "route.json").string();
            std::ofstream(options.inputFile) << ScriptFor(route);
            seconds = ScriptSeconds(route) - kTapAfterRoute;
        }
        options.seconds = seconds;
        Seen seen;
        Application game(options);
        game.onFrame = [&seen](engine::Runtime& runtime) { Look(runtime, seen); };
        EXPECT_EQ(game.Run(), 0);
        return seen;
    }
};

// Level 1 quit once its three lying ants are picked: the swarm comes back with them and none of them
// lies there to be picked a second time; the nine off the way (behind the rock, in the corner by
// the garden gate, and past it in the meadow) still sleep.
TEST_F(QuitAndRestartTest, AntsPickedUpComeBackInTheSwarmAndNoneLiesThereAgain) {
    // Straight ahead to the three ants, and a stop.
    const Seen first = Play({{0, 1, 1.27}, {0, 0, 0.3}});
    EXPECT_EQ(first.ants, 3);
    EXPECT_EQ(first.lying, 9u);
    const Seen again = Play({});
    EXPECT_EQ(again.ants, 3) << "the stored count";
    EXPECT_EQ(again.lying, 9u) << "the picked ants do not lie in the level again";
}

// Level 1 quit in the meadow once the granary has taken the seed: after a restart the garden gate
// stays open, the tutorial it ended is not shown again, the seed is not there to be carried a second
// time, the granary wants its crumbs, and the leader and the swarm stand where they were.
TEST_F(QuitAndRestartTest, TheMeadowPastTheGardenGateIsAsItWasAfterARestart) {
    const Seen fed = PlayUntil([](const Seen& seen) {
        const auto granary = seen.areaLevels.find("Granary");
        return granary != seen.areaLevels.end() && granary->second == 2;
    });
    EXPECT_EQ(fed.switched, std::vector<std::string>{"GardenGate"});
    const Seen again = Play({});
    EXPECT_EQ(again.switched, std::vector<std::string>{"GardenGate"});
    EXPECT_EQ(again.tutorialStep, -1) << "the tutorial runs again";
    EXPECT_EQ(again.areaLevels.at("Granary"), 2);
    EXPECT_EQ(again.ants, fed.ants);
    EXPECT_EQ(std::count(again.carryables.begin(), again.carryables.end(), "Seed"), 0)
        << "the seed fed to the granary lies there to be carried again";
    EXPECT_GT(again.leader.z, 17.0f) << "the leader starts back behind the gate";
    EXPECT_NEAR(again.leader.x, fed.leader.x, 1.0f);
    EXPECT_NEAR(again.leader.z, fed.leader.z, 1.0f);
}

// Level 2 quit once the nest has taken its three crumbs: those stay delivered, and only the four
// crumbs still lying about are there to be carried.
TEST_F(QuitAndRestartTest, CrumbsDeliveredStayDeliveredAfterARestart) {
    StoreLevel(2);
    const std::vector<Leg>& route = kPlaythroughs[0].route;
    const Seen first = Play({route.begin(), route.begin() + 12});
    const std::vector<std::string> left = {"Crumb (4)", "Crumb (5)", "Crumb (6)", "Crumb (7)"};
    EXPECT_EQ(first.carryables, left);
    const Seen again = Play({});
    EXPECT_EQ(again.carryables, left);
    EXPECT_EQ(again.ants, first.ants);
}

// What a player hears on the way through a level, taken from the null sound device's state every
// frame: each new play of an effect source (its sound id moves on) and the music's state.
class Earwitness {
public:
    void Listen(engine::Runtime& runtime) {
        for (ZUtilities::SFXSource* source : runtime.FindAll<ZUtilities::SFXSource>(true)) {
            const engine::AudioSource* voice = source->Source();
            if (voice == nullptr || voice->Clip() == nullptr) continue;
            auto [seen, fresh] = lastID_.try_emplace(source, source->CurSFXID());
            if (!fresh && seen->second == source->CurSFXID()) continue;
            seen->second = source->CurSFXID();
            const std::string scene = engine::SceneManager::Current()->ActiveSceneName();
            effects[scene].insert(ClipName(*voice->Clip()));
        }
        ZUtilities::MusicPlayer* music = ZUtilities::MusicPlayer::Instance.Get();
        const engine::AudioSource* track = music != nullptr ? music->Source() : nullptr;
        const std::string scene = engine::SceneManager::Current()->ActiveSceneName();
        if (track != nullptr && track->IsPlaying() && track->Volume() > 0.0f && track->Clip() != nullptr)
            musicIn[scene].insert(ClipName(*track->Clip()));
        const bool audible = track != nullptr && track->IsPlaying() && track->Volume() > 0.0f;
        if (wasAudible && !audible && scene == "Level1") fadedOutAt = engine::Time::GameTime();
        if (audible && track->Volume() < loudest * 0.99f && scene == "Level1") faded = true;
        if (audible) loudest = std::max(loudest, track->Volume());
        wasAudible = audible;
    }

    // Effects that started while each scene was active, by file name without its folder.
    std::map<std::string, std::set<std::string>> effects;
    // The music heard in each scene.
    std::map<std::string, std::set<std::string>> musicIn;
    double fadedOutAt = -1.0;
    bool faded = false;

private:
    static std::string ClipName(const engine::AudioClip& clip) {
        return std::filesystem::path(clip.File()).stem().string();
    }
    // A source seen for the first time counts its current sound only if it plays something.
    std::map<const ZUtilities::SFXSource*, int> lastID_;
    float loudest = 0.0f;
    bool wasAudible = false;
};

class LevelOneRunTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("antswarm-level-one-" + std::to_string(::getpid()));

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // The bot plays level 1 from the splash with the on-screen stick and presses Next.
    LaunchOptions BotOptions() const {
        // A phone's 30 frames a second: the level plays the same in half the frames.
        return BotLaunch(folder, 240.0);
    }
    // Ends the run three seconds into level 2.
    void StopInLevelTwo(Application& game) {
        const engine::SceneManager* scenes = engine::SceneManager::Current();
        if (scenes == nullptr || scenes->ActiveSceneName() != "Level2") return;
        if (levelTwoAt < 0.0) levelTwoAt = engine::Time::GameTime();
        if (engine::Time::GameTime() > levelTwoAt + 3.0) game.Stop();
    }

private:
    double levelTwoAt = -1.0;
};

// Level 1 on the null sound device: its music plays and fades out once the leader is in, every
// moment of the level has its effect, and level 2 plays its own track.
TEST_F(LevelOneRunTest, ItSoundsWhereThingsHappen) {
    Earwitness ears;
    double completedAt = -1.0;
    Application game(BotOptions());
    game.onFrame = [&](engine::Runtime& runtime) {
        StopInLevelTwo(game);
        ears.Listen(runtime);
        for (auto* group : runtime.FindAll<UIElementsGroup>(true)) {
            if (group->GetGameObject()->Name() == "LevelCompleted" && group->Visible && completedAt < 0.0)
                completedAt = engine::Time::GameTime();
        }
    };
    EXPECT_EQ(game.Run(), 0);

    EXPECT_EQ(ears.musicIn["Splash"], std::set<std::string>{}) << "the splash is silent";
    EXPECT_EQ(ears.musicIn["Level1"], std::set<std::string>{"music_loop"});
    EXPECT_EQ(ears.musicIn["Level2"], std::set<std::string>{"music_loop_dusk"}) << "level 2's own track";
    EXPECT_TRUE(ears.faded) << "the music falls before it stops";
    ASSERT_GE(completedAt, 0.0);
    EXPECT_GT(ears.fadedOutAt, 0.0);
    EXPECT_LT(ears.fadedOutAt, completedAt) << "silent by the time the level is completed";

    // Picked-up ants and hatching (pop), the crumb lifted (thud), thrown (whoosh) and landing in
    // the nest (tap), the nest levelling up, the gate opening, the jingle and the Next button.
    const std::set<std::string> expected = {"pop",      "thud",      "whoosh",         "tap",
                                            "level_up", "gate_open", "level_complete", "click"};
    std::set<std::string> heard;
    for (const auto& [scene, names] : ears.effects) heard.insert(names.begin(), names.end());
    for (const std::string& name : expected) EXPECT_TRUE(heard.count(name)) << name << " was never heard";
}

// The events file of a level 1 played from the splash to the start of level 2 tells its story in
// order: the services start, level 1 starts, the nest hatches three ants to make ten (the bot has
// woken the seven lying ants by then), the hatchery five to make fifteen; past the garden gate the
// granary hatches four for the seed to make nineteen and four more for its crumbs to make
// twenty-eight (the meadow's five lying ants woken in between); the level is completed and level 2
// starts; the game start is reported once.
TEST_F(LevelOneRunTest, ItsEventsFileTellsTheLevelsStory) {
    LaunchOptions options = BotOptions();
    options.eventsFile = (folder / "events.jsonl").string();
    Application game(options);
    game.onFrame = [this, &game](engine::Runtime&) { StopInLevelTwo(game); };
    EXPECT_EQ(game.Run(), 0);

    std::vector<std::string> story;
    std::ifstream in(options.eventsFile);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        const nlohmann::json& args = event["args"];
        std::string told = event["service"].get<std::string>() + " " + event["call"].get<std::string>();
        for (const char* key : {"status", "progression", "event", "level", "initialized", "result"}) {
            if (args.contains(key)) told += " " + args[key].dump();
        }
        story.push_back(told);
    }
    const std::vector<std::string> expected = {
        "social is_initialized false",
        "social init",
        "attribution start",
        "analytics initialize",
        R"(analytics progression "start" "level_001")",
        "social init_complete true",
        "social is_initialized true",
        "social activate_app",
        "publisher game_start",
        "publisher level_start 1",
        R"(analytics design "level_1:generated_ants:10")",
        R"(analytics design "level_001:generated_ants:010")",
        R"(analytics design "level_1:generated_ants:15")",
        R"(analytics design "level_001:generated_ants:015")",
        R"(analytics design "level_1:generated_ants:19")",
        R"(analytics design "level_001:generated_ants:019")",
        R"(analytics design "level_1:generated_ants:28")",
        R"(analytics design "level_001:generated_ants:028")",
        R"(analytics progression "complete" "level_001")",
        "publisher level_complete 1",
        "publisher level_start 2",
        R"(analytics progression "start" "level_002")",
    };
    EXPECT_EQ(story, expected);
}

// Level 3 quit while the swarm hammers a block: the block is as cracked as it was, the other
// blocks whole, and the swarm all there.
TEST_F(QuitAndRestartTest, ABlockHalfBrokenStaysHalfBrokenAfterARestart) {
    StoreLevel(3);
    int hit = -1;
    const Seen first = PlayUntil([&hit](const Seen& seen) {
        for (std::size_t i = 0; i < seen.blocks.size() && i < seen.blocksAtStart.size(); ++i) {
            // Well under way, and still standing.
            if (seen.blocks[i] > 0 && seen.blocks[i] * 3 < seen.blocksAtStart[i] * 2)
                hit = static_cast<int>(i);
        }
        return hit >= 0;
    });
    ASSERT_GE(hit, 0);
    const Seen again = Play({});
    ASSERT_EQ(again.blocksAtStart.size(), first.blocks.size());
    for (std::size_t i = 0; i < first.blocks.size(); ++i) {
        if (static_cast<int>(i) == hit) continue;
        EXPECT_EQ(again.blocksAtStart[i], first.blocks[i]) << "block " << i;
    }
    // The leader comes back in the block's area and strikes at once (2 a blow), in the level's
    // first frame: the block has what it had, or one blow less.
    EXPECT_LE(again.blocksAtStart[hit], first.blocks[hit]);
    EXPECT_GE(again.blocksAtStart[hit], first.blocks[hit] - 2);
    EXPECT_EQ(again.ants, first.ants);
}

// Level 4 quit in the middle of the beetle fight: the beetle keeps its wounds and the swarm its
// losses; quit once the cat has eaten: the cat is fed, the passage open and the beetle gone.
TEST_F(QuitAndRestartTest, TheBossFightAndTheCatsMealResumeAfterARestart) {
    StoreLevel(4);
    const Seen during = PlayUntil([](const Seen& seen) {
        return seen.bossAtStart > 0 && seen.boss > 0 && seen.boss * 3 < seen.bossAtStart * 2;
    });
    EXPECT_GT(during.boss, 0) << "the beetle is still alive";
    EXPECT_GT(during.ants, 0);
    const Seen resumed = Play({});
    // As with the block: what it had, or the leader's first blow less.
    EXPECT_LE(resumed.bossAtStart, during.boss);
    EXPECT_GE(resumed.bossAtStart, during.boss - 2);
    EXPECT_FALSE(resumed.catFed);

    const Seen fed = PlayUntil([](const Seen& seen) { return seen.catFed; });
    EXPECT_TRUE(fed.catFed);
    const Seen after = Play({});
    EXPECT_TRUE(after.catFed);
    EXPECT_TRUE(after.passageOpen);
    EXPECT_EQ(after.boss, -1) << "the eaten beetle is not in the level any more";
    EXPECT_EQ(after.ants, fed.ants);
}

// Level 6 started again once the stag beetle is beaten: the seed its death brought out lies there
// again, so the level can still be finished; before the fight it is not out.
TEST_F(QuitAndRestartTest, TheSeedABeatenBossBroughtOutIsThereAfterARestart) {
    StoreLevel(6);
    const auto seedOut = [](const Seen& seen) {
        return std::find(seen.carryables.begin(), seen.carryables.end(), "Seed") != seen.carryables.end();
    };
    EXPECT_FALSE(seedOut(Play({})));
    {
        engine::SettingsStore store;
        store.Open((folder / "settings.db").string());
        store.SetInt("6_StagBeetle_health", 0);
        store.Commit();
    }
    EXPECT_TRUE(seedOut(Play({}))) << "the seed is not there";
}

// The beetle made deadly, once the bot has taken every ant the level has to give: it wipes out the
// swarm, nothing can bring an ant any more, so the level is lost for good and the level-failed
// panel shows; its Retry button starts the level over, not the dead end it was: the beetle whole
// again, the lying ants back, the level number unchanged.
TEST_F(QuitAndRestartTest, ASwarmLostForGoodShowsTheFailedPanelAndRetryStartsTheLevelOver) {
    StoreLevel(4);
    // The bot walks to the fight, and presses Retry when the panel shows.
    const LaunchOptions options = BotLaunch(folder, 300.0);

    bool deadly = false, failedShown = false;
    int loads = 0, bossAtFailure = -1, bossAfterRetry = -1, bossMaximum = -1, framesAfterRetry = 0;
    bool lostForGood = false;
    std::size_t lyingAfterRetry = 0;
    std::uint64_t seenBoss = 0;
    Application game(options);
    game.onFrame = [&](engine::Runtime& runtime) {
        if (engine::SceneManager::Current()->ActiveSceneName() != "Level4") return;
        Boss* boss = runtime.FindFirst<Boss>();
        if (boss == nullptr) return;
        // Every load of the level makes its beetle anew.
        if (boss->Serial() != seenBoss) {
            seenBoss = boss->Serial();
            ++loads;
        }
        auto* attacker = boss->GetComponent<CharacterAttacker>();
        if (!deadly && attacker->GetAttackTarget() != nullptr) {
            deadly = true;
            attacker->damage = 1000;
            attacker->SetAttackCooldown(0.05f);
        }
        for (auto* group : runtime.FindAll<UIElementsGroup>(true)) {
            if (group->GetGameObject()->Name() == "LevelFailed" && group->Visible && !failedShown) {
                failedShown = true;
                bossAtFailure = boss->CurHealth();
                if (auto* watch = runtime.FindFirst<LevelLossWatch>()) lostForGood = watch->IsLostForGood();
            }
        }
        bossMaximum = boss->maxHealth;
        // Read once the reloaded level's objects have run.
        if (loads == 2 && ++framesAfterRetry == 3) {
            bossAfterRetry = boss->CurHealth();
            lyingAfterRetry = runtime.FindAll<PickableFollower>().size();
            game.Stop();
        }
    };
    EXPECT_EQ(game.Run(), 0);
    EXPECT_TRUE(deadly) << "the fight began";
    EXPECT_TRUE(failedShown) << "the level-failed panel showed";
    EXPECT_EQ(loads, 2) << "Retry loaded the level again";
    EXPECT_LT(bossAtFailure, bossMaximum);
    EXPECT_TRUE(lostForGood) << "the swarm was gone and no ant could join it";
    EXPECT_EQ(bossAfterRetry, bossMaximum) << "the level starts over";
    EXPECT_GT(lyingAfterRetry, 0u) << "with its lying ants";
    engine::SettingsStore store;
    store.Open(options.settingsPath);
    EXPECT_EQ(store.GetInt(KelvoKit::SettingsKeys::CurrentLevelNumber, 0), 4);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPlaythroughTest, ::testing::ValuesIn(kPlaythroughs),
                         [](const ::testing::TestParamInfo<Playthrough>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
