/*
 * Checks how a leader's swarm takes up an object, carries it and loses it. Carry() requests the
 * object with two callbacks, and the journal collects them together with OnObjectCarried, so tests
 * can compare the order in which a carry reports itself. A full carry goes through gathering,
 * lifting and riding on the first ant, while an immediate carry puts the object on its bearer at
 * once. Simulated time picks the stage to interrupt: 0.5 seconds after the request the swarm is
 * still gathering, at 1.6 it is lifting. SetUp must add its listener before a request is made,
 * because Raised() reads nothing but the journal.
 */
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"

#include "engine/storage/Settings.h"
#include "game/items/Carryable.h"
#include "game/items/InteractableArea.h"
#include "game/items/Inventory.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using swarmtests::ExpectNear;
using Journal = std::vector<std::string>;

// Gives each test a leader without followers, two loose objects and an empty journal. GoogleTest
// builds a new fixture for each test, so entries carry over only between the rounds of a loop
// inside one test, which is why those loops clear the journal themselves.
class SwarmCarryingTest : public swarmtests::SwarmFixture {
protected:
    // The reference point for lifts and drops. With y at 0, a held object sits at y 0.75, and one
    // that is put back must return to exactly this position.
    const Vector3 boxAt{6, 0, -8};
    EntourageManager* swarm = Leader();
    GameObject* box = Make("Box");
    GameObject* other = Make("Other");
    Journal journal;

    // Listening on the event as well as passing callbacks lets a test tell "carried", which is
    // reported before the lift is over, from OnObjectCarried, which comes once the object is held.
    void SetUp() override {
        box->GetTransform()->SetPosition(boxAt);
        swarm->OnObjectCarried.AddListener(
            [this](GameObject* const& object) { journal.push_back("OnObjectCarried:" + object->Name()); });
    }

    // Passes on the swarm's answer. A refused request must run neither callback, so after a false
    // result the journal has to be as it was.
    bool Carry(GameObject* target) {
        return swarm->CarryTarget(
            target, [this] { journal.push_back("started"); }, [this] { journal.push_back("carried"); });
    }

    // Looks for the name "Box" only, so it stays true once the event was raised for such an
    // object, until the journal is cleared.
    bool Raised() const { return std::count(journal.begin(), journal.end(), "OnObjectCarried:Box") > 0; }

    // Checks the swarm's own state and the flag on each given ant, since the two are set
    // separately. An empty list checks the swarm alone, for tests in which no living ant is left.
    void ExpectNotCarrying(const std::vector<Follower*>& ants) {
        EXPECT_FALSE(swarm->IsCarrying());
        EXPECT_EQ(swarm->GetCarriedObject(), nullptr);
        for (Follower* ant : ants) EXPECT_FALSE(ant->IsCarrying());
    }
};

TEST_F(SwarmCarryingTest, CarryingIsRefusedWithNoFollowersAndWhileAnObjectIsCarried) {
    EXPECT_FALSE(Carry(box));
    EXPECT_FALSE(swarm->CarryTarget(box));
    EXPECT_FALSE(swarm->CarryTargetImmediate(box));
    EXPECT_TRUE(journal.empty());
    ExpectNotCarrying({});

    std::vector<Follower*> ants = Join(*swarm, 2);
    ASSERT_TRUE(Carry(box));
    journal.clear();
    // Taken while the swarm gathers, when the formation centre is at the box. The last check needs
    // it to show that the centre has moved off again.
    const Vector3 centre = swarm->GetFormation().Center;
    // During the gathering, and once the object rides.
    for (double wait : {0.5, 3.0}) {
        runtime->StepSeconds(wait);
        // The step itself may add "carried" or OnObjectCarried from the accepted carry. Clearing
        // here leaves only what the three refused requests might add.
        journal.clear();
        EXPECT_FALSE(Carry(other));
        EXPECT_FALSE(swarm->CarryTarget(other));
        EXPECT_FALSE(swarm->CarryTargetImmediate(other));
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(swarm->GetCarriedObject(), box);
        EXPECT_EQ(other->GetTransform()->Parent(), nullptr);
    }
    EXPECT_NE(swarm->GetFormation().Center, centre) << "trailing the leader again";
}

TEST_F(SwarmCarryingTest, TheSwarmGathersAndLiftsTheObjectAndCarriesItOnTheFirstAnt) {
    std::vector<Follower*> ants = Join(*swarm, 3);
    runtime->Step();
    ASSERT_TRUE(Carry(box));
    EXPECT_EQ(journal, (Journal{"started"}));
    EXPECT_TRUE(swarm->IsCarrying());
    EXPECT_EQ(swarm->GetCarriedObject(), box);
    EXPECT_FALSE(swarm->IsFollowingPlayer());
    ExpectNear(swarm->GetFormation().Center, boxAt);
    ExpectNear(ants[0]->GetTargetPosition(), boxAt);  // the first ant walks onto the object
    for (Follower* ant : ants) {
        EXPECT_TRUE(ant->IsCarrying());
        EXPECT_EQ(ant->GetState(), FollowerState::FollowingFormation);
    }
    // Joins after the request was accepted. The carrying flag is given to the ants present at that
    // moment, so a latecomer follows without it.
    Follower* late = Join(*swarm, 1)[0];
    EXPECT_FALSE(late->IsCarrying()) << "not in the swarm when the flags were set";

    // One second in, the ants are still gathering, so the box must not have moved and "carried"
    // must not have been reported.
    runtime->StepSeconds(1.0);
    EXPECT_EQ(journal, (Journal{"started"}));
    ExpectNear(box->GetTransform()->Position(), boxAt);

    float highest = boxAt.y;
    const bool held = runtime->StepUntil(
        [&] {
            // The peak has to be sampled while stepping, because the box has settled back to 0.75
            // by the time the event is raised.
            highest = std::max(highest, box->GetTransform()->Position().y);
            return Raised();
        },
        300);
    ASSERT_TRUE(held);
    EXPECT_EQ(journal, (Journal{"started", "carried", "OnObjectCarried:Box"}));
    EXPECT_GT(highest, boxAt.y + 0.75f + 0.05f) << "the elastic lift overshoots";
    EXPECT_EQ(box->GetTransform()->Parent(), SocketOf(*ants[0]));
    ExpectNear(box->GetTransform()->Position(), boxAt + Vector3(0, 0.75f, 0));
    EXPECT_TRUE(swarm->IsFollowingPlayer());
    EXPECT_TRUE(swarm->IsCarrying());
    for (Follower* ant : ants) EXPECT_EQ(ant->GetState(), FollowerState::FollowingFormation);

    // The load rides with its bearer.
    engine::Transform* bearer = ants[0]->GetTransform();
    // Nothing is stepped between the move and the check, so the box can only have followed through
    // its parent transform.
    bearer->SetPosition(bearer->Position() + Vector3(1, 0, 1));
    ExpectNear(box->GetTransform()->Position(), boxAt + Vector3(1, 0.75f, 1));
}

TEST_F(SwarmCarryingTest, WithOneAntTheObjectRidesOnItAtTheFormationCentre) {
    Follower* ant = Join(*swarm, 1)[0];
    ASSERT_TRUE(swarm->CarryTarget(box));
    ExpectNear(ant->GetTargetPosition(), boxAt);
    ASSERT_TRUE(runtime->StepUntil([&] { return box->GetTransform()->Parent() != nullptr; }, 300));
    EXPECT_EQ(box->GetTransform()->Parent(), SocketOf(*ant));
    // The formation goes back to the leader when the box is held, and the ant's target catches up
    // in the next frame. Without this step the target could still be the old one.
    runtime->Step();
    ExpectNear(ant->GetTargetPosition(), swarm->GetFormation().Center);
}

TEST_F(SwarmCarryingTest, DroppingRightAfterAnImmediateCarrySetsTheObjectDownUnderItsBearer) {
    std::vector<Follower*> ants = Join(*swarm, 2);
    ants[0]->GetTransform()->SetPosition({3, 0.5f, -4});
    // An immediate carry has to accept an inactive object and switch it on, which the check after
    // the request confirms.
    box->SetActive(false);
    const Vector3 centre = swarm->GetFormation().Center;

    ASSERT_TRUE(swarm->CarryTargetImmediate(box));
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_EQ(box->GetTransform()->Parent(), SocketOf(*ants[0]));
    // The bearer stands at y 0.5 and the load rides 0.75 above it, which gives 1.25.
    ExpectNear(box->GetTransform()->Position(), {3, 1.25f, -4});
    EXPECT_TRUE(swarm->IsCarrying());
    for (Follower* ant : ants) EXPECT_TRUE(ant->IsCarrying());
    EXPECT_TRUE(swarm->IsFollowingPlayer()) << "no formation change";
    EXPECT_EQ(swarm->GetFormation().Center, centre);
    runtime->StepSeconds(3.0);
    EXPECT_TRUE(journal.empty()) << "no OnObjectCarried";

    // Moves the bearer after the pick-up, so the drop must use where it stands now, (5, 0.5, -4),
    // and neither the pick-up point nor the carrying height.
    ants[0]->GetTransform()->SetPosition({5, 0.5f, -4});
    EXPECT_EQ(swarm->DropCarriedObject(), box);
    EXPECT_EQ(box->GetTransform()->Parent(), nullptr);
    ExpectNear(box->GetTransform()->Position(), {5, 0.5f, -4});
    ExpectNotCarrying(ants);
    EXPECT_EQ(swarm->DropCarriedObject(), nullptr);

    // The former bearer walking into the colony finds nothing to take in.
    ants[0]->EnterColony();
    runtime->StepSeconds(1.0);
    EXPECT_EQ(box->GetTransform()->LocalScale(), Vector3(1.0f));
}

TEST_F(SwarmCarryingTest, DroppingWhileTheObjectRisesPutsItBackAndEndsTheCarry) {
    std::vector<Follower*> ants = Join(*swarm, 2);
    ASSERT_TRUE(Carry(box));
    // Late enough for the box to have left the ground and too early for OnObjectCarried. The
    // assertion after it makes sure the drop really interrupts a lift.
    runtime->StepSeconds(1.6);
    ASSERT_GT(box->GetTransform()->Position().y, boxAt.y);
    EXPECT_EQ(swarm->DropCarriedObject(), box);
    ExpectNear(box->GetTransform()->Position(), boxAt);
    ExpectNotCarrying(ants);
    EXPECT_TRUE(swarm->IsFollowingPlayer());
    runtime->StepSeconds(2.0);
    // "carried" was already reported when the lift began, so it stays in the journal. The two
    // further seconds show that the dropped lift does not finish and raise the event.
    EXPECT_EQ(journal, (Journal{"started", "carried"}));
    ExpectNear(box->GetTransform()->Position(), boxAt);
}

TEST_F(SwarmCarryingTest, ACarriedObjectDestroyedElsewhereCountsAsNone) {
    struct Case {
        const char* name;
        double destroyAfter;  // seconds after the carry request; below 0 for an immediate carry
    };
    const Case cases[] = {{"riding", -1.0}, {"gathering", 0.5}, {"lifting", 1.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Follower*> ants = Join(*swarm, 2);
        GameObject* load = Make("Box");
        if (c.destroyAfter < 0) {
            ASSERT_TRUE(swarm->CarryTargetImmediate(load));
        } else {
            ASSERT_TRUE(Carry(load));
            runtime->StepSeconds(c.destroyAfter);
        }
        // Removes what the request itself reported, so the later check for an empty journal covers
        // only the time after the object is gone.
        journal.clear();
        runtime->Destroy(load);
        // The lost object counts as none straight away, while the ants' flags are checked only
        // after the next step.
        EXPECT_EQ(swarm->GetCarriedObject(), nullptr);
        runtime->Step();
        ExpectNotCarrying(ants);
        EXPECT_TRUE(swarm->IsFollowingPlayer());
        EXPECT_EQ(swarm->DropCarriedObject(), nullptr);

        runtime->StepSeconds(3.0);
        EXPECT_TRUE(journal.empty()) << "nothing more of the lost carry";
        ASSERT_TRUE(swarm->CarryTargetImmediate(other));
        EXPECT_EQ(swarm->DropCarriedObject(), other);
        // Each round adds two ants of its own, so the old ones must go or the next round would run
        // with a larger swarm.
        for (Follower* ant : ants) Kill(*ant);
    }
}

TEST_F(SwarmCarryingTest, AnObjectDestroyedRightBeforeACarryRequestDoesNotBlockIt) {
    Join(*swarm, 2);
    ASSERT_TRUE(swarm->CarryTargetImmediate(box));
    runtime->Destroy(box);
    // No step lies between the destruction and this request, so the swarm must notice by itself
    // that its object is gone instead of waiting for a frame to clean up.
    EXPECT_TRUE(swarm->CarryTargetImmediate(other)) << "accepted in the same frame";
    runtime->Step();
    EXPECT_EQ(swarm->GetCarriedObject(), other);
    EXPECT_TRUE(swarm->IsCarrying());
}

TEST_F(SwarmCarryingTest, WhenEveryAntDiesBeforeTheObjectIsHeldItIsGivenUpWhereItWasLiftedFrom) {
    struct Case {
        const char* name;
        double dieAfter;
        Journal callbacks;  // what the carrier was told
    };
    const Case cases[] = {
        {"gathering", 0.5, {"started"}},
        {"lifting", 1.6, {"started", "carried"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Both rounds share one box, and the rise is measured against boxAt, so each round must
        // start with the box there.
        box->GetTransform()->SetPosition(boxAt);
        std::vector<Follower*> ants = Join(*swarm, 2);
        runtime->Step();
        ASSERT_TRUE(Carry(box));
        runtime->StepSeconds(c.dieAfter);
        // Proves that the round interrupts the stage it is named after: at 0.5 seconds the box is
        // still down, at 1.6 it is above boxAt.
        const bool rising = box->GetTransform()->Position().y > boxAt.y;
        EXPECT_EQ(rising, c.dieAfter > 1.25);

        for (Follower* ant : ants) Kill(*ant);
        ExpectNotCarrying({});
        EXPECT_EQ(box->GetTransform()->Parent(), nullptr);
        ExpectNear(box->GetTransform()->Position(), boxAt);
        EXPECT_TRUE(swarm->IsFollowingPlayer());
        EXPECT_TRUE(log.Contains("given up"));

        runtime->StepSeconds(3.0);
        // Three seconds would be enough for an undisturbed carry to finish, so an unchanged list
        // means that the carry has really ended.
        EXPECT_EQ(journal, c.callbacks) << "nothing says the object is carried";
        EXPECT_EQ(box->GetTransform()->Parent(), nullptr);
        ExpectNear(box->GetTransform()->Position(), boxAt);

        Follower* fresh = Join(*swarm, 1)[0];
        EXPECT_FALSE(fresh->IsCarrying());
        ASSERT_TRUE(swarm->CarryTargetImmediate(box)) << "the swarm may carry again";
        ASSERT_EQ(swarm->DropCarriedObject(), box);
        Kill(*fresh);
    }
}

TEST_F(SwarmCarryingTest, WhenTheBearerDiesTheNextAntTakesTheLoad) {
    std::vector<Follower*> ants = Join(*swarm, 3);
    ASSERT_TRUE(Carry(box));
    runtime->StepSeconds(0.5);
    Kill(*ants[0]);  // while gathering: the load goes to whoever is first when it is held
    ASSERT_TRUE(runtime->StepUntil([&] { return Raised(); }, 300));
    EXPECT_EQ(box->GetTransform()->Parent(), SocketOf(*ants[1]));

    // Places the next bearer somewhere else, so the expected (-2, 0.75, 3) shows that the load
    // moves to the new ant and does not stay where the old one fell.
    ants[2]->GetTransform()->SetPosition({-2, 0, 3});
    Kill(*ants[1]);
    EXPECT_EQ(box->GetTransform()->Parent(), SocketOf(*ants[2]));
    ExpectNear(box->GetTransform()->Position(), {-2, 0.75f, 3});
    EXPECT_EQ(swarm->GetCarriedObject(), box);

    // The last bearer falls: the load stays on it, and the swarm holds nothing it can show.
    Kill(*ants[2]);
    EXPECT_EQ(box->GetTransform()->Parent(), SocketOf(*ants[2]));
    EXPECT_EQ(swarm->GetCarriedObject(), nullptr);
}

TEST_F(SwarmCarryingTest, TheLoadShrinksAwayAsItsBearerEntersTheColony) {
    std::vector<Follower*> ants = Join(*swarm, 2);
    box->GetTransform()->SetLocalScale({2, 2, 2});
    ASSERT_TRUE(swarm->CarryTargetImmediate(box));
    // Read after the box is on its bearer, so the comparison does not depend on what attaching it
    // does to the local scale.
    const Vector3 scale = box->GetTransform()->LocalScale();

    ants[1]->EnterColony();
    runtime->StepSeconds(0.3);
    EXPECT_EQ(box->GetTransform()->LocalScale(), scale) << "only the bearer takes it in";

    ants[0]->EnterColony();
    // Samples the middle of the shrinking: 0.4 seconds in, the scale must lie between zero and its
    // start, and after 1.0 second in total it must be zero.
    runtime->StepSeconds(0.4);
    const float half = box->GetTransform()->LocalScale().x;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, scale.x);
    runtime->StepSeconds(0.6);
    EXPECT_EQ(box->GetTransform()->LocalScale(), Vector3(0.0f));
    EXPECT_EQ(swarm->GetCarriedObject(), box) << "shrunk, not destroyed";
}

TEST_F(SwarmCarryingTest, TheLeaderEnteringTheColonySendsTheSwarmToTheEntrance) {
    std::vector<Follower*> ants = Join(*swarm, 3);
    ASSERT_TRUE(swarm->CarryTargetImmediate(box));
    const Vector3 entrance{0, 0, 30};
    swarm->ReturnToColony(entrance);
    // The swarm stops counting as carrying although the box still hangs on the first ant. Here the
    // parent link, and not the flag, tells where the load is.
    EXPECT_FALSE(swarm->IsCarrying());
    EXPECT_FALSE(swarm->IsFollowingPlayer());
    for (Follower* ant : ants) {
        EXPECT_FALSE(ant->IsCarrying());
        EXPECT_EQ(ant->GetState(), FollowerState::GoingToPos) << "the bearer too";
        ExpectNear(ant->GetTargetPosition(), entrance);
    }
    EXPECT_EQ(box->GetTransform()->Parent(), SocketOf(*ants[0])) << "the bearer takes its load in";
}

TEST_F(SwarmCarryingTest, TheLeaderEnteringTheColonyWhileTheSwarmLiftsGivesTheObjectUp) {
    std::vector<Follower*> ants = Join(*swarm, 2);
    ASSERT_TRUE(Carry(box));
    runtime->StepSeconds(1.6);
    swarm->GetMotor()->EnterColony();
    // This scene has no entrance, so the leader's entry is logged as lacking one. The unfinished
    // carry must be given up all the same.
    EXPECT_TRUE(log.Contains("no ColonyEnterance"));
    ExpectNotCarrying(ants);
    ExpectNear(box->GetTransform()->Position(), boxAt);
    runtime->StepSeconds(2.0);
    EXPECT_FALSE(Raised());
    EXPECT_EQ(box->GetTransform()->Parent(), nullptr);
}

TEST_F(SwarmCarryingTest, ACarryableIsShownOnceHeldAndFreedAgainWhenTheCarryFails) {
    auto* inventory = Make("Inventory")->AddComponent<Inventory>();
    ScriptableFloat* crumbs = Value("crumbs", 0.0f);
    auto* area = Make("CrumbArea")->AddComponent<InteractableArea>();
    auto* carryable = box->AddComponent<Carryable>();
    carryable->id = "crumb";
    carryable->itemType = crumbs;
    carryable->interactableArea = area;
    carryable->amount = 3;
    std::vector<Follower*> ants = Join(*swarm, 2);
    runtime->Step();

    carryable->Carry(false);
    EXPECT_TRUE(carryable->IsCarried());
    EXPECT_EQ(engine::Settings::GetInt(carryable->CarriedKey(), 0), 1);
    EXPECT_FLOAT_EQ(crumbs->GetValue(), 3.0f);
    // At 1.6 seconds the box is rising: the area is already off, but the inventory must not show
    // the crumbs yet.
    runtime->StepSeconds(1.6);
    EXPECT_FALSE(area->IsActive());
    EXPECT_FALSE(inventory->Contains(crumbs)) << "shown only once the swarm holds it";
    for (Follower* ant : ants) Kill(*ant);
    EXPECT_FALSE(carryable->IsCarried());
    // The fallback of -1 tells a stored 0 from a missing key, so this passes only if the failed
    // carry wrote the value back.
    EXPECT_EQ(engine::Settings::GetInt(carryable->CarriedKey(), -1), 0) << "a reload must not put it back";
    EXPECT_FLOAT_EQ(crumbs->GetValue(), 0.0f) << "the credit goes with the carry";
    EXPECT_TRUE(area->IsActive()) << "so that it can be carried again";

    // Repeats the carry after the failure. The credit was taken back to 0, so a single new credit
    // gives 3, while a credit left over would give 6.
    ants = Join(*swarm, 2);
    carryable->Carry(false);
    ASSERT_TRUE(runtime->StepUntil([&] { return Raised(); }, 300));
    EXPECT_TRUE(inventory->Contains(crumbs));
    EXPECT_TRUE(carryable->IsCarried());
    EXPECT_FLOAT_EQ(crumbs->GetValue(), 3.0f) << "credited once";
}

}  // namespace
