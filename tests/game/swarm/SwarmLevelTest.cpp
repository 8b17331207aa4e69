/*
 * Checks how a leader's swarm follows from a number kept in the settings. A test stores a float
 * under an id plus "_AMOUNT", makes the value with that id, and only then builds the leader,
 * because the swarm takes its size from the value as it comes up. From there the tests look at the
 * ants and their slots, at the value itself, at the settings and at the log. The last test takes
 * the same swarm from a scene file instead of building it in code.
 */
#include "game/LevelContext.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"

#include "engine/scenes/SceneManager.h"
#include "engine/storage/Settings.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using swarmtests::ExpectNear;

// Built from the path of this source file, so the fixtures folder has to stay beside it for the
// scene test to find its content.
const std::string kContent =
    (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content").string();

class SwarmLevelTest : public swarmtests::SwarmFixture {};

TEST_F(SwarmLevelTest, TheSwarmIsRebuiltFromTheStoredCountWithEveryAntOnItsSlot) {
    struct Case {
        float stored;
        int ants;
        int rings;
    };
    // Covers none, one, a fraction and a negative: 3.5 gives 4 ants, so the half is not cut off,
    // and -2 gives none.
    const Case cases[] = {{0.0f, 0, 0}, {1.0f, 1, 1}, {3.5f, 4, 2}, {9.0f, 9, 3}, {-2.0f, 0, 0}};
    engine::GameObject* prototype = AntTemplate();
    int level = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case gets its own id, followers1 to followers5, so no case reads a number stored by
        // an earlier one. The same counter puts the leaders 50 units apart.
        const std::string id = "followers" + std::to_string(++level);
        engine::Settings::SetFloat(id + "_AMOUNT", c.stored);
        // The default of 100 differs from every stored number, so it would show in the count if
        // the store were not read.
        followers = Value(id, 100.0f);
        EntourageManager* swarm = Leader({0, 0, 50.0f * static_cast<float>(level)}, 90.0f, prototype);

        ASSERT_EQ(swarm->GetEntourageCount(), c.ants);
        // Rebuilding must not count the ants a second time, nor tidy the value: 3.5 and -2 stay as
        // they were stored.
        EXPECT_EQ(followers->GetValue(), c.stored) << "the ants are already counted";
        EXPECT_EQ(swarm->GetFormation().Circles, c.rings);
        // Catches one ant being listed for two slots, which the size of the entourage alone would
        // not show.
        std::set<Follower*> distinct;
        for (std::size_t i = 0; i < swarm->GetEntourage().size(); ++i) {
            Follower* ant = swarm->GetEntourage()[i].Get();
            ASSERT_NE(ant, nullptr);
            distinct.insert(ant);
            EXPECT_NE(ant->GetGameObject(), prototype);
            EXPECT_TRUE(ant->GetGameObject()->ActiveInHierarchy());
            ExpectNear(ant->GetTransform()->Position(), Slot(*swarm, i));
            // Position and target are both the slot, so a rebuilt ant starts in place and has no
            // way to walk.
            ExpectNear(ant->GetTargetPosition(), Slot(*swarm, i));
            EXPECT_EQ(ant->GetState(), FollowerState::FollowingFormation);
        }
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(c.ants));
    }
    EXPECT_FALSE(prototype->ActiveInHierarchy());
}

TEST_F(SwarmLevelTest, CompletingTheLevelResetsTheCountWithoutShowingIt) {
    engine::Settings::SetFloat("followers_done_AMOUNT", 5.0f);
    followers = Value("followers_done", 0.0f);
    EntourageManager* swarm = Leader({0, 0, 0}, 0.0f, AntTemplate());
    std::vector<bool> changes;
    followers->OnChange.AddListener([&](const bool& hidden) { changes.push_back(hidden); });

    // Sent before the first step on purpose: the swarm does not listen yet, so the 5 survives. The
    // same event after the step brings it to 0.
    LevelContext::OnLevelCompleted.Invoke(3);
    EXPECT_EQ(followers->GetValue(), 5.0f) << "listening starts when the swarm first runs";
    runtime->Step();
    LevelContext::OnLevelCompleted.Invoke(3);
    EXPECT_EQ(followers->GetValue(), 0.0f);
    // One entry means the reset was announced once, and true means it was announced as hidden.
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_EQ(engine::Settings::GetFloat("followers_done_AMOUNT", -1.0f), 0.0f);
    EXPECT_EQ(swarm->GetEntourageCount(), 5) << "the ants stay until the next level";

    runtime->Destroy(swarm->GetGameObject());
    runtime->Step();
    // A value other than 0 is needed here, or a reset by a swarm still listening would go
    // unnoticed.
    followers->Set(2.0f, true);
    LevelContext::OnLevelCompleted.Invoke(4);
    EXPECT_EQ(followers->GetValue(), 2.0f) << "a destroyed swarm no longer listens";
}

TEST_F(SwarmLevelTest, AStoredCountBeyondTheLargestSwarmIsCutToItAndLogged) {
    EXPECT_EQ(EntourageManager().maximumSwarm, 10000);
    // 1e30 once cast a float out of the range of size_t; 1e9 ran out of memory.
    engine::Settings::SetFloat("huge_AMOUNT", 1e30f);
    followers = Value("huge", 100.0f);
    engine::GameObject* prototype = AntTemplate();
    engine::GameObject* leader = Make("Leader");
    EntourageManager* swarm = nullptr;
    {
        // The batch stays open until the end of this block, so the swarm finds its value, template
        // and limit of 12 already set when it wakes. Read any earlier, the limit would still be
        // 10000.
        engine::Runtime::AwakeBatch batch(*runtime);
        leader->AddComponent<CharacterMotor>();
        swarm = leader->AddComponent<EntourageManager>();
        swarm->followerRadius = kRadius;
        swarm->entourageCount = followers;
        swarm->followerTemplate = prototype;
        swarm->maximumSwarm = 12;
    }
    EXPECT_EQ(swarm->GetEntourageCount(), 12);
    EXPECT_EQ(followers->GetValue(), 12.0f) << "the store is mended too";
    EXPECT_TRUE(log.Contains("more than the 12 the swarm holds")) << "the cut is told";
}

TEST_F(SwarmLevelTest, AStoredCountWithoutATemplateOrACountToReadIsReported) {
    followers->Set(2.0f, true);
    EntourageManager* swarm = Leader();
    EXPECT_EQ(swarm->GetEntourageCount(), 0);
    EXPECT_TRUE(log.Contains("no followerTemplate"));

    followers = nullptr;
    swarm = Leader();
    EXPECT_TRUE(log.Contains("no entourageCount"));
    // Without a value to count in, an ant added by hand still joins the entourage.
    swarm->AddNewFollower(Ant(), false);
    EXPECT_EQ(swarm->GetEntourageCount(), 1);
}

TEST_F(SwarmLevelTest, ASceneBuildsTheSwarmFromItsContent) {
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, kContent);
    const engine::SceneLoadResult result = scenes.LoadSceneFile(kContent + "/scenes/Swarm.scene.json");
    ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().message);
    auto* swarm = runtime->FindFirst<EntourageManager>();
    ASSERT_NE(swarm, nullptr);
    ASSERT_EQ(swarm->GetEntourageCount(), 3);
    ExpectNear(swarm->GetFormation().Center, {0, 0, 12.3f});
    const Follower* ant = swarm->GetEntourage()[1].Get();
    EXPECT_FLOAT_EQ(ant->strayingDisance, 6.0f);
    EXPECT_FLOAT_EQ(ant->movementSpeed, 8.0f);
    ExpectNear(ant->GetTransform()->Position(), {0.8f, 0, 12.3f});

    // Roots are taken by index, so reordering the roots in the scene file would break this test.
    engine::GameObject* crate = result.scene->Roots()[1];
    engine::GameObject* marker = result.scene->Roots()[2];
    ASSERT_TRUE(swarm->CarryTarget(crate));
    // The marker switching off is the visible sign that the event bound in the content has fired;
    // the wait gives up after 300 steps.
    ASSERT_TRUE(runtime->StepUntil([&] { return !marker->ActiveSelf(); }, 300)) << "OnObjectCarried is bound";
    ExpectNear(crate->GetTransform()->Position(), {4, 1, 4});
}

}  // namespace
