/*
 * Sends a whole swarm to one point or to a list of points and records the reports in a journal, so
 * that their order can be compared as well as their number. An ant writes "tag:name" when it
 * arrives, and the sending writes "tag:all" when nobody is left to wait for. Ants don't walk here:
 * a test sets them down at their points and runs a frame for the arrival to be noticed.
 */
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"

#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vector3;
using swarmtests::ExpectNear;
using Journal = std::vector<std::string>;

class SwarmSendingTest : public swarmtests::SwarmFixture {
protected:
    Journal journal;

    EntourageManager::FollowerReachedCallback Each(const std::string& tag) {
        // The tag is captured by value, because the callback is called frames after the string
        // passed in is gone.
        return [this, tag](Follower* ant) { journal.push_back(tag + ":" + ant->GetGameObject()->Name()); };
    }
    engine::Callback<> All(const std::string& tag) {
        return [this, tag] { journal.push_back(tag + ":all"); };
    }
};

TEST_F(SwarmSendingTest, AnEmptySwarmHasArrivedInTheNextFrame) {
    EntourageManager* swarm = Leader();
    runtime->Step();

    swarm->SetEntouragePositions(Vector3(4, 0, 4), Each("point"), All("point"));
    // The completion waits for the next frame even with nobody to wait for, so the code after the
    // call runs before the callback does.
    EXPECT_TRUE(journal.empty()) << "never inside the call";
    EXPECT_FALSE(swarm->IsFollowingPlayer());
    runtime->Step();
    EXPECT_EQ(journal, (Journal{"point:all"}));

    swarm->SetEntouragePositions(std::vector<Vector3>{}, Each("list"), All("list"));
    // Three frames, though one is enough, to show that the completion isn't repeated.
    runtime->StepFrames(3);
    EXPECT_EQ(journal, (Journal{"point:all", "list:all"}));

    // A sending replaced before the frame is over reports only the new one.
    swarm->SetEntouragePositions(Vector3(1, 0, 1), Each("old"), All("old"));
    // Replaces the first sending within the same frame, and its callbacks with it; "old:all" must
    // never appear.
    swarm->SetEntouragePositions(Vector3(2, 0, 2), Each("new"), All("new"));
    runtime->StepFrames(3);
    EXPECT_EQ(journal, (Journal{"point:all", "list:all", "new:all"}));
}

TEST_F(SwarmSendingTest, EachAntReportsItsArrivalAndTheLastOneCompletesTheSending) {
    EntourageManager* swarm = Leader();
    std::vector<Follower*> ants = Join(*swarm, 3);
    for (std::size_t i = 0; i < ants.size(); ++i)
        ants[i]->GetGameObject()->SetName("ant" + std::to_string(i));
    const std::vector<Vector3> points = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
    swarm->SetEntouragePositions(points, Each("go"), All("go"));
    EXPECT_FALSE(swarm->IsFollowingPlayer());
    for (std::size_t i = 0; i < ants.size(); ++i) {
        EXPECT_EQ(ants[i]->GetState(), FollowerState::GoingToPos);
        ExpectNear(ants[i]->GetTargetPosition(), points[i]);
    }

    // The second ant is set down first, so the journal has to follow the order of arrival and not
    // that of the swarm.
    ants[1]->GetTransform()->SetPosition(points[1]);
    runtime->Step();
    ants[0]->GetTransform()->SetPosition(points[0]);
    runtime->Step();
    EXPECT_EQ(journal, (Journal{"go:ant1", "go:ant0"}));
    // Off by 0.1 sideways and 3 in height, it still arrives, since height doesn't count. Its own
    // report has to come before the one for the whole swarm.
    ants[2]->GetTransform()->SetPosition(points[2] + Vector3(0.1f, 3, 0));
    runtime->StepFrames(3);
    EXPECT_EQ(journal, (Journal{"go:ant1", "go:ant0", "go:ant2", "go:all"}));

    swarm->StartFollowingPlayer();
    EXPECT_TRUE(swarm->IsFollowingPlayer());
    for (std::size_t i = 0; i < ants.size(); ++i) {
        EXPECT_EQ(ants[i]->GetState(), FollowerState::FollowingFormation);
        ExpectNear(ants[i]->GetTargetPosition(), Slot(*swarm, i));
    }
}

TEST_F(SwarmSendingTest, AnAntThatDiesOnTheWayNoLongerHoldsUpTheOthers) {
    EntourageManager* swarm = Leader();
    std::vector<Follower*> ants = Join(*swarm, 3);
    for (std::size_t i = 0; i < ants.size(); ++i)
        ants[i]->GetGameObject()->SetName("ant" + std::to_string(i));
    runtime->Step();
    const Vector3 point{0, 0, 40};
    swarm->SetEntouragePositions(point, Each("go"), All("go"));
    ants[0]->GetTransform()->SetPosition(point);
    runtime->Step();
    Kill(*ants[1]);
    // The death is not reported as an arrival, and ant2 is still on its way, so nothing completes
    // yet.
    EXPECT_EQ(journal, (Journal{"go:ant0"}));
    ants[2]->GetTransform()->SetPosition(point);
    runtime->Step();
    // Completing here needs the dead ant to have been taken out of those awaited; otherwise two
    // arrivals of three would wait forever.
    EXPECT_EQ(journal, (Journal{"go:ant0", "go:ant2", "go:all"}));
}

TEST_F(SwarmSendingTest, ACarryingAntIgnoresTheSendingSoItNeverCompletes) {
    EntourageManager* swarm = Leader();
    std::vector<Follower*> ants = Join(*swarm, 2);
    // Set before the sending, which the ant then refuses, staying in formation.
    ants[0]->SetIsCarrying(true);
    const Vector3 point{0, 0, 40};
    swarm->SetEntouragePositions(point, Each("go"), All("go"));
    EXPECT_EQ(ants[0]->GetState(), FollowerState::FollowingFormation);
    ants[1]->GetTransform()->SetPosition(point);
    runtime->StepFrames(3);
    // The one entry is the free ant's arrival. The carrying ant is still awaited, so "go:all"
    // doesn't follow.
    EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
