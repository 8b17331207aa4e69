#include "app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "values/ScriptableFloat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The shipped leader, lying followers and crumb, played headless with a scripted joystick: the
// leader walks up the field, picks up the three ants on its way, the swarm forms behind it and,
// once the leader stands at the crumb, lifts and carries it.
TEST(SwarmScenarioTest, TheLeaderPicksUpThreeAntsAndTheSwarmCarriesTheCrumb) {
    const fs::path script = fs::temp_directory_path() / ("antswarm-scenario-" + std::to_string(::getpid()) + ".json");
    std::ofstream(script) << R"({"events": [
        {"time": 0.5, "action": "press", "atNormalized": [0.5, 0.3]},
        {"time": 0.6, "action": "move", "atNormalized": [0.5, 0.45]},
        {"time": 2.6, "action": "release"}
    ]})";
    LaunchOptions options;
    options.headless = true;
    options.seconds = 7.0;
    options.settingsPath = ":memory:";
    options.contentDir = ANTSWARM_SHIPPED_CONTENT;
    options.sceneFile = std::string(ANTSWARM_APP_FIXTURES) + "/swarm/Scenario.scene.json";
    options.inputFile = script.string();

    int mostFollowers = 0;
    float storedCount = 0.0f, furthest = -100.0f, carriedAt = -1.0f, heldAt = -1.0f;
    Application game(options);
    game.onFrame = [&](engine::Runtime& runtime) {
        auto* swarm = runtime.FindFirst<EntourageManager>();
        if (swarm == nullptr) return;
        mostFollowers = std::max(mostFollowers, swarm->GetEntourageCount());
        if (swarm->entourageCount) storedCount = swarm->entourageCount->GetValue();
        furthest = std::max(furthest, swarm->GetTransform()->Position().z);
        engine::GameObject* load = swarm->GetCarriedObject();
        if (carriedAt < 0.0f && swarm->IsCarrying() && load != nullptr && load->Name() == "Crumb") {
            carriedAt = engine::Time::GameTime();
        }
        // Lifted and riding on one of the ants, not just gathered round.
        if (heldAt < 0.0f && load != nullptr && load->GetTransform()->Parent() != nullptr &&
            load->GetTransform()->Parent()->GetGameObject()->GetComponentInParent<Follower>() != nullptr) {
            heldAt = engine::Time::GameTime();
        }
    };
    EXPECT_EQ(game.Run(), 0);
    fs::remove(script);
    EXPECT_EQ(mostFollowers, 3) << "the leader got as far as z = " << furthest;
    EXPECT_FLOAT_EQ(storedCount, 3.0f);
    // The crumb lies at z = 1.5 with its area 1.2 m around it; the walk stops well past it.
    EXPECT_GT(furthest, 1.5f);
    EXPECT_GT(carriedAt, 0.0f) << "the swarm never set out to carry the crumb";
    EXPECT_GT(heldAt, carriedAt) << "the swarm never held the crumb";
}

}  // namespace
