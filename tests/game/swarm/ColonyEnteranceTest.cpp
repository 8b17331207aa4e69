/*
 * Tests when a colony entrance opens, whom it lets in and how those who enter move. MakeEntrance()
 * builds the trigger box, the relay and the entrance, and sets the number of leaves that the goal
 * needs; the goal is first looked at in the next frame, so a test can still change settings before
 * it steps. Ants reach AntEner() either through the physics trigger, which needs a body, or by a
 * direct call. Followers are accepted only after the leader has entered, so each test that sends
 * both lets the leader in first or checks that the others wait.
 */
#include "game/swarm/ColonyEnterance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vectors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "game/characters/PlayerMotor.h"
#include "game/items/ResourcesCheckArea.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "kit/utilities/relays/TriggerCollisionDetector.h"
#include "values/FloatChange.h"

#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using swarmtests::ExpectNear;

// Ignores height, so (3, 5, 4) is 5 away from the origin. The circle around the entrance is
// measured on the ground in this way.
float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The colony at the origin: a 2 m trigger box that relays whatever walks in to the entrance, whose
// goal is the leaves asked for by a check area, and a barrier that goes once the goal is met.
class ColonyTest : public swarmtests::SwarmFixture {
protected:
    // Installed before the members below create their objects, so the physics world is there when
    // colliders and bodies are added.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*runtime);
    ScriptableFloat* leaf = Value("Leaf", 0.0f);
    GameObject* gate = Make("Gate");
    ResourcesCheckArea* area = gate->AddComponent<ResourcesCheckArea>();
    GameObject* barrier = Make("Barrier");
    // MakeEntrance() adds its components to whatever object this points to, so a test that wants a
    // second entrance must first assign a new one.
    GameObject* colony = Make("Colony");
    ColonyEnterance* entrance = nullptr;
    int goals = 0;
    int activations = 0;
    int playerEntries = 0;

    // Needs a colony object without an entrance. With leavesNeeded at 0 the goal is already met,
    // so the entrance opens in the first frame, which tests use when the goal itself does not
    // matter.
    ColonyEnterance* MakeEntrance(float leavesNeeded, bool activateOnGoal = true) {
        area->requiredItems = {FloatChange(leaf, leavesNeeded)};
        auto* box = colony->AddComponent<engine::BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetTrigger(true);
        auto* relay = colony->AddComponent<ZUtilities::TriggerCollisionDetector>();
        // Sets every bit of the mask, so no ant is filtered out because of its layer.
        relay->layerMask = ~0u;
        entrance = colony->AddComponent<ColonyEnterance>();
        entrance->interactableArea = area;
        entrance->activateOnGoalAchieved = activateOnGoal;
        entrance->propsToDisableOnGoalAchieved = {barrier};
        relay->OnAreaEntered.AddListener(
            [target = engine::Ref<ColonyEnterance>(entrance)](GameObject* const& ant) {
                if (ColonyEnterance* live = target.Get()) live->AntEner(ant);
            });
        entrance->OnGoalAchieved.AddListener([this] { ++goals; });
        entrance->OnActivated.AddListener([this] { ++activations; });
        entrance->OnPlayerEntered.AddListener([this] { ++playerEntries; });
        return entrance;
    }

    // A body without gravity and a half-metre box, so the ant meets triggers.
    static void GiveBody(GameObject& ant) {
        auto* body = ant.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetFreezeRotation(true, true, true);
        ant.AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    }

    // Builds one ant of the given motor type. Without a body it cannot meet the trigger, so it
    // enters only when the test calls AntEner() and nothing but the entrance moves it.
    template <class Motor>
    Motor* Walker(const std::string& name, const Vector3& at, bool body = true) {
        GameObject* ant = Make(name);
        ant->GetTransform()->SetPosition(at);
        if (body) GiveBody(*ant);
        return ant->AddComponent<Motor>();
    }

    // A leader at `at` whose swarm of `ants` is rebuilt from the count, every ant with a body.
    EntourageManager* LeaderWithSwarm(const Vector3& at, int ants) {
        followers->Set(static_cast<float>(ants), true);
        GameObject* prototype = AntTemplate();
        // The prototype gets its body before the swarm is built, so the ants made from it can meet
        // the trigger as well.
        GiveBody(*prototype);
        GameObject* leader = Make("Leader");
        leader->GetTransform()->SetPosition(at);
        // The batch lives until the function returns and so spans both the adding of the
        // components and the settings of the swarm that follow.
        engine::Runtime::AwakeBatch batch(*runtime);
        GiveBody(*leader);
        leader->AddComponent<PlayerMotor>();
        auto* swarm = leader->AddComponent<EntourageManager>();
        swarm->edgeDistanceToLeader = kEdge;
        swarm->followerRadius = kRadius;
        swarm->entourageCount = followers;
        swarm->followerTemplate = prototype;
        return swarm;
    }

    // An ant counts as taken in when it can't be controlled, its collider is off and its body is
    // kinematic. A missing collider or body counts as passed, so ants made without one can be
    // checked too.
    static bool Entered(const CharacterMotor& ant) {
        const auto* collider = ant.GetComponent<engine::Collider>();
        const auto* body = ant.GetComponent<engine::Rigidbody>();
        return !ant.IsControllable() && (collider == nullptr || !collider->Enabled()) &&
               (body == nullptr || body->IsKinematic());
    }
};

TEST_F(ColonyTest, AGoalMetAtLevelStartOpensTheEntranceInItsFirstFrame) {
    // The value is set before the entrance exists, so no later change can announce it. The
    // entrance has to compare 5 with the needed 3 by itself in its first frame.
    leaf->Set(5, true);
    MakeEntrance(3);
    EXPECT_EQ(goals, 0);
    runtime->Step();
    EXPECT_EQ(goals, 1);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(entrance->RequirementsAchieved());
    EXPECT_TRUE(entrance->IsActive());
    EXPECT_FALSE(barrier->ActiveSelf());
    EXPECT_EQ(area->normalColor, engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_EQ(leaf->OnChange.ListenerCount(), 0u) << "nothing left to watch";
}

TEST_F(ColonyTest, TheGoalIsMetByTheChangeThatReachesItAndOnlyOnce) {
    for (bool activateOnGoal : {true, false}) {
        SCOPED_TRACE(activateOnGoal);
        leaf->Set(1, true);
        goals = activations = playerEntries = 0;
        // The colony of the first round is destroyed at the end of that round, so the second needs
        // a new object to put its entrance on. The gate and the barrier are used again.
        colony = Make("Colony");
        barrier->SetActive(true);
        MakeEntrance(3, activateOnGoal);
        PlayerMotor* leader = Walker<PlayerMotor>("Leader", {20, 0, 0}, false);
        runtime->Step();
        EXPECT_EQ(goals, 0);
        EXPECT_EQ(leaf->OnChange.ListenerCount(), 1u);
        // The value goes from 1 to 2, one short of the goal. The next leaf makes it 3 and must
        // meet the goal within that call, since no frame is stepped in between.
        leaf->Add(1, false);
        EXPECT_EQ(goals, 0);
        leaf->Add(1, true);
        EXPECT_EQ(goals, 1);
        EXPECT_FALSE(barrier->ActiveSelf());
        EXPECT_EQ(entrance->IsActive(), activateOnGoal);
        EXPECT_EQ(leaf->OnChange.ListenerCount(), 0u);
        // Raises the value to 8 and then drops it to 0. Neither may count the goal again or take
        // it back, because the entrance has stopped listening.
        leaf->Add(5, false);
        leaf->Set(0, false);
        EXPECT_EQ(goals, 1) << "a met goal is final";

        entrance->AntEner(leader);
        EXPECT_EQ(playerEntries, activateOnGoal ? 1 : 0) << "a closed entrance lets nobody in";
        // With automatic opening off, the met goal leaves the entrance closed until Activate() is
        // called. The refusal before that must not use up the leader, which is then let in.
        if (!activateOnGoal) {
            entrance->Activate();
            EXPECT_EQ(activations, 1);
            entrance->AntEner(leader);
            EXPECT_EQ(playerEntries, 1);
        }
        // The step after the destruction lets it take effect before the next round counts the
        // listeners on the shared leaf value.
        runtime->Destroy(colony);
        runtime->Step();
    }
}

TEST_F(ColonyTest, BadSettingsAreReportedAnEntranceWithoutAnAreaOpensAtOnce) {
    MakeEntrance(3);
    // Cleared before the first frame, so the entrance finds no area when it looks for its goal. It
    // reports this and opens instead of staying shut for good.
    entrance->interactableArea = nullptr;
    runtime->Step();
    EXPECT_TRUE(log.Contains("no interactableArea is set"));
    EXPECT_TRUE(entrance->IsActive());

    GameObject* other = Make("Other");
    auto* unset = other->AddComponent<ColonyEnterance>();
    auto* otherArea = other->AddComponent<ResourcesCheckArea>();
    // A requirement without a value can't be met, so unlike a missing area it must leave the
    // entrance closed.
    otherArea->requiredItems = {FloatChange(nullptr, 1)};
    unset->interactableArea = otherArea;
    runtime->Step();
    EXPECT_TRUE(log.Contains("requirement 0 has no value"));
    EXPECT_FALSE(unset->IsActive());
}

TEST_F(ColonyTest, TheLeaderWalksInOnceAndTheCelebrationPlaysTwoSecondsLater) {
    MakeEntrance(0);
    auto* sparks = Make("Sparks", colony->GetTransform())->AddComponent<engine::ParticleEffect>();
    entrance->celebrationPS = sparks;
    PlayerMotor* leader = Walker<PlayerMotor>("Leader", {20, 0, 0});
    int colonyEntries = 0;
    leader->OnEnterColony.AddListener([&colonyEntries] { ++colonyEntries; });
    runtime->Step();
    ASSERT_TRUE(entrance->IsActive());

    entrance->AntEner(leader->GetGameObject());
    EXPECT_EQ(playerEntries, 1);
    EXPECT_EQ(colonyEntries, 1);
    EXPECT_TRUE(entrance->AcceptsFollowers());
    EXPECT_TRUE(Entered(*leader));
    EXPECT_FALSE(leader->Enabled());
    // Offers the same ant again, this time as a motor instead of its object. Both forms must lead
    // to the same check that it has already entered.
    entrance->AntEner(leader);
    EXPECT_EQ(colonyEntries, 1) << "an ant is taken in once";

    // Samples on both sides of the two-second delay: nothing plays at 1.9 seconds, and the effect
    // is running at 2.1.
    runtime->StepSeconds(1.9);
    EXPECT_FALSE(sparks->IsPlaying());
    runtime->StepSeconds(0.2);
    EXPECT_TRUE(sparks->IsPlaying());
}

// Entering ants slide to the circle of enterDistance at 10 units a second, along the line from the
// entrance towards where they stood, at the entrance's height; one already within 0.1 of it stays.
TEST_F(ColonyTest, EnteringAntsSlideOntoTheCircleAroundTheEntrance) {
    MakeEntrance(0);
    runtime->Step();
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 goal;
        float seconds;
    };
    // The goals put the circle at 3.4. From (6, 0, 8), which is 10 away, the direction is (0.6,
    // 0.8), so the goal is (2.04, 0, 2.72) and the slide takes (10 - 3.4) / 10 = 0.66 seconds. The
    // ant at 3.45 is only 0.05 off and stays. For the one above the ground the time comes from the
    // full distance with height, the root of 36 + 4 + 64 = 104.
    const Case cases[] = {
        {"the leader, 10 away", {6, 0, 8}, {2.04f, 0, 2.72f}, 0.66f},
        {"already 3.45 away", {3.45f, 0, 0}, {3.45f, 0, 0}, 0.0f},
        {"inside the circle", {0, 0, 1}, {0, 0, 3.4f}, 0.24f},
        {"above the ground", {6, 2, 8}, {2.04f, 0, 2.72f}, (std::sqrt(104.0f) - 3.4f) * 0.1f},
        {"straight above the centre: out along the entrance's facing", {0, 5, 0}, {0, 0, 3.4f}, 0.16f},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first ant has to be the leader, because the entrance turns followers away until the
        // leader is in.
        CharacterMotor* ant = first
                                  ? static_cast<CharacterMotor*>(Walker<PlayerMotor>("Leader", c.from, false))
                                  : Walker<Follower>("Ant", c.from, false);
        first = false;
        runtime->Step();
        const float start = engine::Time::GameTime();
        entrance->AntEner(ant);
        ASSERT_FALSE(ant->IsControllable());
        for (int frame = 0; frame < 60; ++frame) {
            runtime->Step();
            const float elapsed = engine::Time::GameTime() - start;
            // Follows a straight line at constant speed: in the first case half the time, 0.33
            // seconds, gives (4.02, 0, 5.36). Where the time is 0 the first branch is taken at
            // once, so nothing is divided by zero.
            const Vector3 expected =
                elapsed >= c.seconds ? c.goal : c.from + (c.goal - c.from) * (elapsed / c.seconds);
            ExpectNear(ant->GetTransform()->Position(), expected, 1e-3f);
        }
        // Points from the goal back to the centre along the ground. A dot product above 0.999
        // allows the ant to be about 2.5 degrees off.
        const Vector3 inward = engine::Vectors::Normalize(-Vector3(c.goal.x, 0, c.goal.z));
        EXPECT_GT(engine::Vectors::Dot(ant->GetTransform()->Forward(), inward), 0.999f)
            << "it faces the entrance";
    }
}

TEST_F(ColonyTest, FollowersAtTheEntranceBeforeTheLeaderWaitAndAreLetInWhenItEnters) {
    MakeEntrance(0);
    Follower* early = Walker<Follower>("Early", {0.5f, 0, 0});
    PlayerMotor* leader = Walker<PlayerMotor>("Leader", {-10, 0, 0});
    // The follower stands inside the trigger box, which reaches 1 to each side, so it touches the
    // entrance during this whole wait.
    runtime->StepSeconds(0.3);
    ASSERT_TRUE(entrance->IsActive());
    EXPECT_FALSE(Entered(*early)) << "touching the open entrance before the leader does nothing";

    leader->GetTransform()->SetPosition({-0.5f, 0, 0});
    // Time enough for both slides: from 0.5 to 3.4 is 2.9, or 0.29 seconds, and the follower
    // starts only after the leader has been let in.
    runtime->StepSeconds(0.5);
    EXPECT_EQ(playerEntries, 1);
    EXPECT_TRUE(Entered(*early)) << "offered again by the collider refresh, without leaving";
    ExpectNear(early->GetTransform()->Position(), {3.4f, 0, 0});
    ExpectNear(leader->GetTransform()->Position(), {-3.4f, 0, 0});
}

TEST_F(ColonyTest, TheLeaderEntersAndTheWholeSwarmWalksInAfterIt) {
    MakeEntrance(0);
    EntourageManager* swarm = LeaderWithSwarm({8, 0, 0}, 3);
    // Lets the swarm rebuild its three ants from the count before the leader is moved, since only
    // ants that exist by then can be sent in after it.
    runtime->StepSeconds(0.2);
    ASSERT_EQ(swarm->GetEntourageCount(), 3);
    auto* leader = swarm->GetComponent<PlayerMotor>();
    // Puts the leader inside the trigger box, so that it enters through physics and the relay, as
    // it would when walking, and not through a direct call.
    leader->GetTransform()->SetPosition({0.5f, 0, 0});
    runtime->StepSeconds(3.0);

    EXPECT_EQ(playerEntries, 1);
    EXPECT_TRUE(Entered(*leader));
    for (const engine::Ref<Follower>& ant : swarm->GetEntourage()) {
        ASSERT_TRUE(ant);
        EXPECT_TRUE(Entered(*ant)) << ant->GetGameObject()->Name();
        // Each ant comes in from its own direction, so only the distance to the centre is known in
        // advance and not the exact point on the circle.
        EXPECT_NEAR(FlatDistance(ant->GetTransform()->Position(), {0, 0, 0}), 3.4f, 1e-3f);
    }
}

}  // namespace
