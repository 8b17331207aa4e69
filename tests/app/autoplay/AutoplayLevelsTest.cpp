#include "app/Application.h"
#include "app/SettingsKeys.h"
#include "app/autoplay/LevelGeometry.h"
#include "app/autoplay/NavMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "game/combat/Cat.h"
#include "game/combat/DestroyableBlock.h"
#include "game/combat/Shreddable.h"
#include "game/items/Carryable.h"
#include "game/items/InteractableArea.h"
#include "game/items/ResourcesCheckArea.h"
#include "game/items/ResourcesConsumptionArea.h"
#include "game/swarm/ColonyEnterance.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/PickableFollower.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The level scenes of the shipped build list, in order: every scene but the splash.
std::vector<std::string> ShippedLevels() {
    std::ifstream file(fs::path(ANTSWARM_SHIPPED_CONTENT) / "build.json");
    const nlohmann::json build = nlohmann::json::parse(file);
    std::vector<std::string> levels;
    for (const auto& scene : build.at("scenes")) {
        if (scene.get<std::string>() != "Splash") levels.push_back(scene.get<std::string>());
    }
    return levels;
}

class AutoplayLevelsTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("antswarm-autoplay-" + std::to_string(::getpid()));
    std::string settings = (folder / "settings.db").string();

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    int StoredLevel() const {
        engine::SettingsStore store;
        store.Open(settings);
        return store.GetInt(KelvoKit::SettingsKeys::CurrentLevelNumber, 0);
    }

    // The stored keys tied to a level ("<n>_...") of a number below `number`.
    std::vector<std::string> KeysOfLevelsBefore(int number) const {
        engine::SettingsStore store;
        store.Open(settings);
        std::vector<std::string> keys;
        for (const auto& [key, value] : store.All()) {
            const std::size_t underscore = key.find('_');
            if (underscore == 0 || underscore == std::string::npos ||
                key.find_first_not_of("0123456789") != underscore) {
                continue;
            }
            if (std::stoi(key.substr(0, underscore)) < number) keys.push_back(key);
        }
        return keys;
    }
};

// The bot plays the whole build from a fresh store, as a new player would, finishes it, and goes
// on into the first level again.
TEST_F(AutoplayLevelsTest, TheBotCompletesEveryShippedLevel) {
    const std::vector<std::string> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    LaunchOptions options;
    options.headless = true;
    options.settingsPath = settings;
    options.contentDir = ANTSWARM_SHIPPED_CONTENT;
    // A phone's 30 frames a second: half the frames of the default, and the levels play the same.
    options.frameDt = 1.0 / 30.0;
    options.autoplay = true;
    // Every level, then the first again: the sequence loops after the last.
    options.autoplayLevels = static_cast<int>(levels.size()) + 1;
    // A generous ceiling: the longest level takes the bot about three minutes of game time.
    options.seconds = 300.0 * static_cast<double>(levels.size() + 1);

    engine::LogCapture log;
    std::vector<std::string> completed;
    Application game(options);
    EXPECT_EQ(game.Run(), 0);

    std::string said;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        said += line.text + "\n";
        if (line.level == engine::Log::Level::Error) ADD_FAILURE() << line.text;
        const std::string& text = line.text;
        if (text.starts_with("autoplay: Level") && text.find(" completed in ") != std::string::npos) {
            completed.push_back(text.substr(10, text.find(' ', 10) - 10));
        }
    }
    std::vector<std::string> expected = levels;
    expected.push_back(levels.front());
    EXPECT_EQ(completed, expected) << said;
    EXPECT_EQ(StoredLevel(), static_cast<int>(levels.size()) + 2);
    // A long session must not pile up the finished levels' state.
    EXPECT_EQ(KeysOfLevelsBefore(static_cast<int>(levels.size()) + 1), std::vector<std::string>{});
}

// What a level asks the player to walk to: every lying ant, carryable, area and the goal, those
// that only show later included.
struct Errand {
    std::string name;
    engine::Vector3 at;
    // Reached only once the goal's barriers are gone.
    bool behindTheGate = false;
};

engine::Vector3 Middle(engine::GameObject* object) {
    if (auto* box = object->GetComponent<engine::BoxCollider>()) {
        return object->GetTransform()->TransformPoint(box->Center());
    }
    return object->GetTransform()->Position();
}

std::vector<Errand> ErrandsOf(engine::Runtime& runtime) {
    std::vector<Errand> errands;
    for (auto* ant : runtime.FindAll<PickableFollower>(true)) {
        errands.push_back({ant->GetGameObject()->Name(), ant->GetTransform()->Position()});
    }
    for (auto* carryable : runtime.FindAll<Carryable>(true)) {
        InteractableArea* area = carryable->interactableArea.Get();
        errands.push_back({carryable->GetGameObject()->Name(),
                           Middle(area != nullptr ? area->GetGameObject() : carryable->GetGameObject())});
    }
    for (auto* area : runtime.FindAll<ResourcesConsumptionArea>(true)) {
        errands.push_back({area->GetGameObject()->Name(), Middle(area->GetGameObject())});
    }
    for (auto* area : runtime.FindAll<ResourcesCheckArea>(true)) {
        errands.push_back({area->GetGameObject()->Name(), Middle(area->GetGameObject())});
    }
    for (auto* entrance : runtime.FindAll<ColonyEnterance>(true)) {
        errands.push_back({entrance->GetGameObject()->Name(), entrance->GetTransform()->Position(), true});
    }
    for (auto* shreddable : runtime.FindAll<Shreddable>(true)) {
        errands.push_back({shreddable->GetGameObject()->Name(), shreddable->GetTransform()->Position()});
    }
    return errands;
}

class LevelDesignTest : public ::testing::TestWithParam<std::string> {};

// Every place of the level the bot must reach has a way to it on the navigation mesh from where
// the leader starts: the colony once the gate's barriers are gone, the rest with them standing and
// what the level's one-time check areas open opened, each of which keeps something shut until then.
TEST_P(LevelDesignTest, EveryErrandIsReachableFromTheStart) {
    LaunchOptions options;
    options.headless = true;
    options.settingsPath = ":memory:";
    options.contentDir = ANTSWARM_SHIPPED_CONTENT;
    options.scene = GetParam();
    options.frames = 2;

    bool checked = false;
    Application game(options);
    game.onFrame = [&](engine::Runtime& runtime) {
        auto* swarm = runtime.FindFirst<EntourageManager>();
        if (checked || swarm == nullptr) return;
        checked = true;
        // Blocks are broken and the cat is fed on the way: what stands behind them counts as
        // reachable.
        std::vector<engine::GameObject*> blocks;
        for (auto* block : runtime.FindAll<DestroyableBlock>(true)) blocks.push_back(block->GetGameObject());
        for (auto* cat : runtime.FindAll<Cat>(true)) {
            if (cat->blockingCollider) blocks.push_back(cat->blockingCollider.Get());
        }
        std::vector<engine::GameObject*> barriers = blocks;
        for (auto* entrance : runtime.FindAll<ColonyEnterance>(true)) {
            for (const auto& prop : entrance->propsToDisableOnGoalAchieved) {
                if (prop) barriers.push_back(prop.Get());
            }
        }
        const std::vector<Errand> errands = ErrandsOf(runtime);
        const engine::Vector3 start = swarm->GetTransform()->Position();
        autoplay::NavMesh before, after;
        std::string error;
        ASSERT_TRUE(before.Build(autoplay::LevelGeometry::Collect(runtime, blocks), {}, error)) << error;
        const auto reachable = [&] {
            return std::count_if(errands.begin(), errands.end(), [&](const Errand& errand) {
                return !errand.behindTheGate && before.FindPath(start, errand.at, 1.0f).complete;
            });
        };
        // What a check area of its own opens once it passes (a twig pushed aside, a gate swung
        // open) is opened on the way, as soon as the leader can walk to it; each opens the way to
        // something that could not be reached before, or it guards nothing (and the way round it
        // is a leak). The check areas of fights and of the cat start what they start.
        std::vector<const InteractableArea*> owned;
        for (auto* block : runtime.FindAll<DestroyableBlock>(true))
            owned.push_back(block->interactableArea.Get());
        for (auto* cat : runtime.FindAll<Cat>(true)) owned.push_back(cat->interactableArea.Get());
        std::vector<ResourcesCheckArea*> closed;
        for (auto* area : runtime.FindAll<ResourcesCheckArea>()) {
            if (!area->passOnlyOnce) continue;
            if (std::find(owned.begin(), owned.end(), area) != owned.end()) {
                area->OnCheckPassed.Invoke();
            } else {
                closed.push_back(area);
            }
        }
        const auto nameOf = [](const ResourcesCheckArea* area) {
            const engine::Transform* parent = area->GetTransform()->Parent();
            return (parent != nullptr ? parent->GetGameObject() : area->GetGameObject())->Name();
        };
        for (auto next = closed.begin(); next != closed.end();) {
            if (!before.FindPath(start, Middle((*next)->GetGameObject()), 1.0f).complete) {
                ++next;
                continue;
            }
            const auto was = reachable();
            (*next)->OnCheckPassed.Invoke();
            ASSERT_TRUE(before.Build(autoplay::LevelGeometry::Collect(runtime, blocks), {}, error)) << error;
            EXPECT_GT(reachable(), was) << "opening the " << nameOf(*next) << " reaches nothing new";
            closed.erase(next);
            next = closed.begin();
        }
        for (const ResourcesCheckArea* area : closed)
            ADD_FAILURE() << "the " << nameOf(area) << " cannot be reached";
        ASSERT_TRUE(after.Build(autoplay::LevelGeometry::Collect(runtime, barriers), {}, error)) << error;
        EXPECT_FALSE(errands.empty());
        for (const Errand& errand : errands) {
            const autoplay::NavMesh& mesh = errand.behindTheGate ? after : before;
            EXPECT_TRUE(mesh.FindPath(start, errand.at, 1.0f).complete)
                << errand.name << " at (" << errand.at.x << ", " << errand.at.z << ") cannot be reached";
        }
        if (barriers.size() > blocks.size()) {
            // The barriers do stand in the way until the goal is met.
            for (auto* entrance : runtime.FindAll<ColonyEnterance>(true)) {
                EXPECT_FALSE(before.FindPath(start, entrance->GetTransform()->Position(), 1.0f).complete)
                    << "the colony can be walked into past its barriers";
            }
        }
    };
    EXPECT_EQ(game.Run(), 0);
    EXPECT_TRUE(checked) << "the level has no leader";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelDesignTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
