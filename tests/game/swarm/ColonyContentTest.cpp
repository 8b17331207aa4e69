/*
 * Loads a small level from content files and checks that the settings in them reach the components
 * and that the components then work together. The first test compares loaded fields, references
 * and event bindings with the expected values. The second follows one chain: the leader enters the
 * nest, the fulfilled nest spawns two ants, the larger swarm meets the goal and the entrance opens
 * for the leader. Both rely on SetUp having loaded the scene and stepped one frame.
 */
#include "game/items/ResourcesCheckArea.h"
#include "game/items/ResourcesConsumptionArea.h"
#include "game/swarm/ColonyEnterance.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "game/swarm/FollowersPositioner.h"
#include "game/swarm/FollowersSpawner.h"
#include "game/swarm/PickableFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scenes/SceneManager.h"

#include "tests/game/swarm/SwarmFixture.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using engine::GameObject;
using swarmtests::ExpectNear;

// Derived from the path of this source file, so the content is looked up next to the test and not
// in the working directory.
const std::string kContent = (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "colony").string();

// A level in miniature: a nest asking for the leader's three leaves, whose fulfilment spawns two
// ants, and a colony whose goal (through its gate) is a swarm of two.
class ColonyContentTest : public testsupport::RuntimeTest {
protected:
    // Installed while the fixture is constructed, so the manager is ready when SetUp loads the
    // scene.
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, kContent);

    void SetUp() override {
        const engine::SceneLoadResult result = scenes.LoadSceneFile(kContent + "/scenes/Colony.scene.json");
        // The list is tested for being empty before its first entry is read. A fatal failure in
        // SetUp also keeps the test body from running on a half-loaded scene.
        ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().message);
        runtime->Step();
    }

    // Searches only the roots of the active scene and returns the first match, or null. Callers
    // use the result without a check, so the names they ask for must belong to root objects.
    GameObject* Find(const std::string& name) const {
        for (GameObject* root : runtime->ActiveScene()->Roots()) {
            if (root->Name() == name) return root;
        }
        return nullptr;
    }
};

TEST_F(ColonyContentTest, TheAreasTheSpawnerTheEntranceAndThePositionerAreConfiguredByContent) {
    auto* nest = runtime->FindFirst<ResourcesConsumptionArea>();
    ASSERT_NE(nest, nullptr);
    EXPECT_EQ(nest->id, "Nest");
    EXPECT_FLOAT_EQ(nest->rate, 0.25f);
    EXPECT_EQ(nest->maximumLevel, 1);
    EXPECT_TRUE(nest->tieWithLevel) << "left out: the default";
    ASSERT_EQ(nest->requirements.size(), 1u);
    ASSERT_EQ(nest->requirements[0].items.size(), 1u);
    EXPECT_EQ(nest->requirements[0].items[0].type->GetID(), "colony_leaf");
    EXPECT_FLOAT_EQ(nest->requirements[0].items[0].amount, 3.0f);
    // Counts the bindings that came with the content, since no listener has been added in code at
    // this point.
    EXPECT_EQ(nest->requirements[0].OnFulfilled.BindingCount(), 1u);
    EXPECT_EQ(nest->OnReachedMaxLevel.BindingCount(), 1u);
    EXPECT_EQ(nest->consumingPoint->GetGameObject()->Name(), "Point");

    auto* gate = runtime->FindFirst<ResourcesCheckArea>();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->passOnlyOnce);
    EXPECT_EQ(gate->failedColor, engine::Color(1, 0, 0, 1));
    // Colour channels are fractions of 255, so 136 becomes about 0.533.
    EXPECT_EQ(gate->passedColor, engine::Color(136.0f / 255.0f, 1.0f, 140.0f / 255.0f, 1.0f));

    auto* entrance = runtime->FindFirst<ColonyEnterance>();
    ASSERT_NE(entrance, nullptr);
    EXPECT_FLOAT_EQ(entrance->enterDistance, 2.5f);
    EXPECT_TRUE(entrance->activateOnGoalAchieved);
    // Compares the pointers, so the entrance must refer to the very gate found in the scene and
    // not to another area with equal settings.
    EXPECT_EQ(entrance->interactableArea.Get(), gate);
    ASSERT_EQ(entrance->propsToDisableOnGoalAchieved.size(), 1u);
    EXPECT_EQ(entrance->propsToDisableOnGoalAchieved[0].Get(), Find("Barrier"));
    ASSERT_TRUE(entrance->celebrationPS);
    EXPECT_EQ(entrance->GetRequirements().size(), 1u) << "taken from the gate";

    auto* spawner = runtime->FindFirst<FollowersSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(spawner->followerTemplate);
    EXPECT_EQ(spawner->followerTemplate->Name(), "Ant");
    EXPECT_EQ(spawner->spawnPoint->Parent()->GetGameObject(), spawner->GetGameObject());

    auto* positioner = runtime->FindFirst<FollowersPositioner>();
    ASSERT_NE(positioner, nullptr);
    EXPECT_EQ(positioner->positioningType, PositionType::Segments);
    EXPECT_FLOAT_EQ(positioner->radius, 2.0f);
    ASSERT_EQ(positioner->segments.size(), 1u);
    EXPECT_FLOAT_EQ(positioner->segments[0].Length, 4.0f);
    EXPECT_FLOAT_EQ(positioner->segments[0].PercentageOfTotalLine, 1.0f);

    auto* stray = runtime->FindFirst<PickableFollower>();
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(stray->layerAfterPickup, 5);
}

TEST_F(ColonyContentTest, AFulfilledNestSpawnsTheAntsThatMeetTheColonysGoal) {
    GameObject* leader = Find("Leader");
    auto* swarm = leader->GetComponent<EntourageManager>();
    auto* nest = runtime->FindFirst<ResourcesConsumptionArea>();
    auto* entrance = runtime->FindFirst<ColonyEnterance>();
    int spawnCalls = 0;
    // The event belongs to the class and not to one spawner. It is raised once for a whole batch,
    // so the count is 1 although two ants appear.
    FollowersSpawner::OnFollowersSpawned.AddListener([&spawnCalls] { ++spawnCalls; });
    // Makes sure the entrance starts closed, so that its being open later can be put down to the
    // spawned ants.
    ASSERT_FALSE(entrance->IsActive());

    nest->OnAreaEntered.Invoke(leader);
    // Even if the first tick comes after a full interval, the last leaf lands at 3 x 0.25 + 0.5 =
    // 1.25 seconds, well inside the two.
    runtime->StepSeconds(2.0);  // three ticks a quarter second apart, each a half-second throw
    EXPECT_TRUE(nest->IsDone());
    EXPECT_TRUE(Find("NestDone")->ActiveSelf());
    EXPECT_EQ(spawnCalls, 1);
    ASSERT_EQ(swarm->GetEntourageCount(), 2);
    EXPECT_FLOAT_EQ(swarm->entourageCount->GetValue(), 2.0f);
    EXPECT_TRUE(entrance->RequirementsAchieved());
    EXPECT_TRUE(entrance->IsActive());
    EXPECT_FALSE(Find("Barrier")->ActiveSelf());
    EXPECT_TRUE(Find("GoalReached")->ActiveSelf());

    runtime->FindFirst<FollowersPositioner>()->PositionFollowers();
    // The two places lie 2 apart, which equals the configured radius, and share the same z.
    ExpectNear(swarm->GetEntourage()[0]->GetTargetPosition(), {0, 0, 4});
    ExpectNear(swarm->GetEntourage()[1]->GetTargetPosition(), {2, 0, 4});
    // Lets go of the ants before the leader enters, so the targets checked below come from the
    // entrance and not from the positioner.
    runtime->FindFirst<FollowersPositioner>()->ReleaseFollowers();

    // The stray ant joins as the third follower and must be sent to the entrance along with the
    // two that were spawned.
    ASSERT_TRUE(runtime->FindFirst<PickableFollower>()->AttemptToPickup());
    EXPECT_EQ(swarm->GetEntourageCount(), 3);

    entrance->AntEner(leader);
    EXPECT_TRUE(entrance->AcceptsFollowers());
    for (const engine::Ref<Follower>& ant : swarm->GetEntourage()) {
        ExpectNear(ant->GetTargetPosition(), {0, 0, -20});  // the swarm is sent to the entrance
    }
    // The celebration starts two seconds after the leader's entry, so 2.1 seconds is just past it.
    runtime->StepSeconds(2.1);
    EXPECT_TRUE(entrance->celebrationPS->IsPlaying());
    // Runs last, so an error logged at an earlier stage of the chain fails the test too, with its
    // text shown.
    for (const engine::LogCapture::Line& line : log.Lines()) {
        EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
    }
}

}  // namespace
