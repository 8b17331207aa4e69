/*
 * Puts single ants at chosen places, gives them a target through SetTargetPosition or
 * GoToPosition, runs frames and reads back position, state, steering input and target. The ants
 * have no body and never walk, so a changed position comes from the test or from the Follower
 * itself. Arrival shows in two ways, the callback and the fall back to Idle, and the tests check
 * where one of them must stay out.
 */
#include "game/combat/CharacterAttacker.h"
#include "game/combat/Healthy.h"
#include "game/swarm/Follower.h"

#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vector3;
using swarmtests::ExpectNear;

class SwarmFollowerTest : public swarmtests::SwarmFixture {};

TEST_F(SwarmFollowerTest, AFollowingAntPushedMoreThanTwelveUnitsAwayIsPutBackAboveItsSlot) {
    struct Case {
        const char* name;
        Vector3 at;
        bool putBack;
    };
    // The distance is measured horizontally: {9, -3, -9} is sqrt(81 + 81) = 12.7 away and goes
    // back, while {3, 40, 4} is only 5 away despite its height.
    const Case cases[] = {
        {"just over 12 away", {12.01f, 0, 0}, true},
        {"diagonally over 12 away", {9, -3, -9}, true},
        {"just under 12 away", {0, 0, 11.99f}, false},
        {"high above the slot", {3, 40, 4}, false},
    };
    const Vector3 slot{1, 0, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Follower* ant = Ant(slot + c.at);
        ant->SetTargetPosition(slot, false);
        ant->ChangeState(FollowerState::FollowingFormation);
        runtime->Step();
        ExpectNear(ant->GetTransform()->Position(), c.putBack ? slot + Vector3(0, 1, 0) : slot + c.at);
        EXPECT_EQ(ant->GetState(), FollowerState::FollowingFormation);
    }
}

TEST_F(SwarmFollowerTest, ASentAntArrivesWithinAQuarterUnitHorizontallyWhateverItsHeight) {
    struct Case {
        const char* name;
        Vector3 at;  // relative to the destination
        bool arrives;
        // World x goes to the input's x and world z to its y. From {3, 0, 4} the way back is (-3,
        // -4) over a distance of 5, which gives {-0.6, -0.8, 0}.
        Vector3 input;  // while still on its way
    };
    const Case cases[] = {
        {"0.2 away at its height", {0.2f, 0, 0}, true, {}},
        {"0.24 away, far above", {0, 6, 0.24f}, true, {}},
        {"0.3 away", {0.3f, 0, 0}, false, {-0.3f, 0, 0}},  // slower inside one unit
        {"5 away", {3, 0, 4}, false, {-0.6f, -0.8f, 0}},   // full speed beyond it
    };
    const Vector3 destination{-4, 1, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Follower* ant = Ant(destination + c.at);
        int arrivals = 0;
        ant->GoToPosition(destination, [&] { ++arrivals; });
        EXPECT_EQ(ant->GetState(), FollowerState::GoingToPos);
        // More frames than one arrival needs, so a callback that repeated would count above 1.
        runtime->StepFrames(3);
        EXPECT_EQ(arrivals, c.arrives ? 1 : 0);
        EXPECT_EQ(ant->GetState(), c.arrives ? FollowerState::Idle : FollowerState::GoingToPos);
        ExpectNear(ant->InputDirection(), c.input);
        ExpectNear(ant->GetTargetPosition(), destination);
    }
}

TEST_F(SwarmFollowerTest, AFollowingAntNeverArrivesAndACarryingAntIgnoresDestinations) {
    Follower* ant = Ant({0.1f, 0, 0});
    ant->SetTargetPosition({0, 0, 0}, false);
    ant->ChangeState(FollowerState::FollowingFormation);
    runtime->StepFrames(3);
    EXPECT_EQ(ant->GetState(), FollowerState::FollowingFormation);
    // At 0.1 the ant is well inside the quarter unit that ends a sending, yet it keeps steering
    // towards its slot.
    ExpectNear(ant->InputDirection(), {-0.1f, 0, 0});

    ant->SetIsCarrying(true);
    bool arrived = false;
    // The destination is where the ant already stands, so an accepted sending would arrive within
    // these frames. State, target and callback all show that it was refused.
    ant->GoToPosition({0.1f, 0, 0}, [&] { arrived = true; });
    runtime->StepFrames(3);
    EXPECT_EQ(ant->GetState(), FollowerState::FollowingFormation);
    ExpectNear(ant->GetTargetPosition(), {0, 0, 0});
    EXPECT_FALSE(arrived);

    // Unlike a sending, a new target is still taken while carrying, and true moves the ant there
    // at once, height included.
    ant->SetTargetPosition({5, 2, 5}, true);
    ExpectNear(ant->GetTransform()->Position(), {5, 2, 5});
    EXPECT_FLOAT_EQ(ant->GetDistanceFromTarget(), 0.0f);
}

TEST_F(SwarmFollowerTest, AnArrivalMaySendTheAntOnAndAChangeOfStateEndsItsAttack) {
    Follower* ant = Ant({0, 0, 0});
    auto* attacker = ant->GetGameObject()->AddComponent<CharacterAttacker>();
    engine::GameObject* dummy = Make("Dummy");
    auto* target = dummy->AddComponent<Healthy>();
    target->maxHealth = 100;
    runtime->Step();
    ASSERT_EQ(ant->GetAttacker(), attacker);

    std::vector<std::string> journal;
    ant->GoToPosition({0, 0, 0}, [&] {
        journal.push_back("first");
        // Sent on from inside its own arrival callback, the ant must keep the new destination and
        // callback; clearing them after the callback returns would lose "second". The new place is
        // 0.14 away, near enough to arrive without walking.
        ant->GoToPosition({0.1f, 0, 0.1f}, [&] { journal.push_back("second"); });
    });
    runtime->StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));

    attacker->SetAttackTarget(target);
    ant->ChangeState(FollowerState::Idle);
    EXPECT_EQ(attacker->GetAttackTarget(), nullptr);
}

}  // namespace
