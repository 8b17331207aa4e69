/*
 * Turns segments or a circle into one point per follower, then sends a swarm to those points and
 * calls it back. Followers are shared among the segments by length, and each segment spreads its
 * share evenly from its start. The tests set up the shape first, then let Start run, directly or
 * through a frame, and ask for points after that. Points are returned segment by segment, so a
 * follower's place in the swarm decides where it goes.
 */
#include "game/swarm/FollowersPositioner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "game/swarm/LineSegment.h"

#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using swarmtests::ExpectNear;

// Catches the NaN or infinity that a division by a total length of zero would leave in a point.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A positioner at (0, 0, 20) whose segments run along x, one per row of z.
class PositionerTest : public swarmtests::SwarmFixture {
protected:
    // Must stay declared before positioner, whose initializer calls MakePositioner and uses this
    // object; members are initialized in order of declaration.
    GameObject* object = Make("Positioner");
    FollowersPositioner* positioner = MakePositioner();

    FollowersPositioner* MakePositioner() {
        object->GetTransform()->SetPosition({0, 0, 20});
        return object->AddComponent<FollowersPositioner>();
    }

    // A segment from (0, 0, z) to (length, 0, z).
    void AddSegment(float length, float z) {
        // The points are children of an object at z = 20, but SetPosition takes world coordinates,
        // so a segment stays in its row.
        GameObject* start = Make("Start", object->GetTransform());
        GameObject* end = Make("End", object->GetTransform());
        start->GetTransform()->SetPosition({0, 0, z});
        end->GetTransform()->SetPosition({length, 0, z});
        LineSegment segment;
        segment.StartPoint = start->GetTransform();
        segment.EndPoint = end->GetTransform();
        positioner->segments.push_back(segment);
    }

    // The index becomes the row, so the z of a point tells which segment it came from.
    void Segments(const std::vector<float>& lengths) {
        for (std::size_t i = 0; i < lengths.size(); ++i) AddSegment(lengths[i], static_cast<float>(i));
    }
};

TEST(LineSegmentTest, PointsSpreadFromTheStartAndNeverReachTheEnd) {
    engine::Runtime runtime;
    engine::Transform* start = runtime.CreateGameObject("Start")->GetTransform();
    engine::Transform* end = runtime.CreateGameObject("End")->GetTransform();
    start->SetPosition({1, 0, 1});
    end->SetPosition({1, 0, 5});
    LineSegment segment;
    segment.StartPoint = start;
    segment.EndPoint = end;
    segment.CalculteLength();
    EXPECT_FLOAT_EQ(segment.Length, 4.0f);
    struct Case {
        int count;
        std::vector<float> z;
    };
    // Point j of n lies at j / n of the length. For 5 points on a length of 4 the step is 0.8,
    // from z = 1 up to 4.2, one step short of the end at 5.
    const Case cases[] = {{1, {1}}, {2, {1, 3}}, {4, {1, 2, 3, 4}}, {5, {1, 1.8f, 2.6f, 3.4f, 4.2f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        for (int j = 0; j < c.count; ++j)
            ExpectNear(segment.PointAt(j, c.count), {1, 0, c.z[static_cast<std::size_t>(j)]});
    }

    // Of length 0 every point is the start, and nothing is divided by the length.
    end->SetPosition({1, 0, 1});
    // The length is stored in the segment, so moving the end has no effect on it until it is
    // calculated again.
    segment.CalculteLength();
    EXPECT_EQ(segment.Length, 0.0f);
    for (int j = 0; j < 3; ++j) ExpectNear(segment.PointAt(j, 3), {1, 0, 1});
}

TEST_F(PositionerTest, SegmentsTakeTheFloorOfTheirShareAndTheLastTakesTheRest) {
    struct Case {
        std::vector<float> lengths;
        int followers;
        std::vector<int> shares;
    };
    // With lengths 3 and 1, ten followers give floor(10 * 3 / 4) = 7 and the last segment gets the
    // other 3; a single follower gives floor(0.75) = 0 and goes to the last. When the total length
    // is 0 the split is by number of segments: 5 / 2 = 2, then 3.
    const Case cases[] = {
        {{3, 1}, 10, {7, 3}}, {{3, 1}, 1, {0, 1}}, {{1, 1, 1}, 10, {3, 3, 4}}, {{2}, 5, {5}},
        {{0, 2}, 4, {0, 4}},  {{2, 0}, 4, {4, 0}}, {{0, 0}, 5, {2, 3}},        {{3, 1}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.lengths) + " with " + std::to_string(c.followers));
        positioner->segments.clear();
        Segments(c.lengths);
        // Start runs again for each case because the segments were replaced.
        positioner->Start();
        EXPECT_EQ(positioner->GetShares(c.followers), c.shares);
        const std::vector<Vector3> points = positioner->GetPoints(c.followers);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.followers));
        for (const Vector3& p : points) EXPECT_TRUE(Finite(p));
    }
}

TEST_F(PositionerTest, EachSegmentsPointsStartAtItsStartAndStopShortOfItsEnd) {
    Segments({3, 1});
    positioner->Start();
    const std::vector<Vector3> points = positioner->GetPoints(10);
    ASSERT_EQ(points.size(), 10u);
    for (int j = 0; j < 7; ++j) ExpectNear(points[static_cast<std::size_t>(j)], {3.0f * j / 7.0f, 0, 0});
    // The second segment's points follow the seven of the first, hence the offset of 7, and begin
    // again at their own start in row 1.
    for (int j = 0; j < 3; ++j) ExpectNear(points[static_cast<std::size_t>(7 + j)], {1.0f * j / 3.0f, 0, 1});

    const std::vector<Vector3> one = positioner->GetPoints(1);
    ASSERT_EQ(one.size(), 1u);
    // A segment with one point uses its start only.
    ExpectNear(one[0], {0, 0, 1});
}

TEST_F(PositionerTest, ACircleScattersOnePointPerFollowerInsideItsRadius) {
    positioner->positioningType = PositionType::Circle;
    positioner->radius = 2.0f;
    positioner->Start();
    const std::vector<Vector3> points = positioner->GetPoints(200);
    ASSERT_EQ(points.size(), 200u);
    float farthest = 0.0f;
    for (const Vector3& p : points) {
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        // Measured from the positioner's own place at z = 20, not from the origin.
        farthest = std::max(farthest, std::hypot(p.x, p.z - 20.0f));
    }
    EXPECT_LE(farthest, 2.0f + 1e-4f);
    // If the points cover the area evenly, 1 - (1.5 / 2)^2 = 44 percent of them lie beyond 1.5, so
    // among 200 at least one practically must.
    EXPECT_GT(farthest, 1.5f) << "the whole disc is used, not only its middle";
}

TEST_F(PositionerTest, PositioningSendsEachFollowerToItsPointAndReleasingBringsThemBack) {
    EntourageManager* swarm = Leader();
    const std::vector<Follower*> ants = Join(*swarm, 4);
    Segments({4});
    // Nothing hands the swarm to the positioner; it finds it by itself once a frame has run. The
    // segment is added before that, so that it is there when Start runs.
    runtime->Step();
    ASSERT_EQ(positioner->GetEntourageManager(), swarm);

    int reached = 0;
    int all = 0;
    positioner->PositionFollowers([&reached](Follower*) { ++reached; }, [&all] { ++all; });
    EXPECT_FALSE(swarm->IsFollowingPlayer());
    for (std::size_t i = 0; i < ants.size(); ++i) {
        // Four ants on a length of 4 stand 1 apart, so the ant that joined as number i goes to x =
        // i.
        ExpectNear(ants[i]->GetTargetPosition(), {static_cast<float>(i), 0, 0});
        EXPECT_EQ(ants[i]->GetState(), FollowerState::GoingToPos);
        // Ants without bodies do not walk: put them there.
        ants[i]->GetTransform()->SetPosition(ants[i]->GetTargetPosition());
    }
    // A second frame shows that no arrival is reported twice: four single reports and one for the
    // whole group.
    runtime->StepFrames(2);
    EXPECT_EQ(reached, 4);
    EXPECT_EQ(all, 1);

    positioner->ReleaseFollowers();
    EXPECT_TRUE(swarm->IsFollowingPlayer());
    for (std::size_t i = 0; i < ants.size(); ++i) {
        EXPECT_EQ(ants[i]->GetState(), FollowerState::FollowingFormation);
        ExpectNear(ants[i]->GetTargetPosition(), Slot(*swarm, i));
    }
}

TEST_F(PositionerTest, ASegmentMissingAPointIsReportedAndItsAntsStandAtThePositioner) {
    Segments({2});
    positioner->segments[0].EndPoint = nullptr;
    positioner->Start();
    EXPECT_TRUE(log.Contains("segment 0 lacks its start or end point"));
    // The number of points still matches the number of followers, so no ant is left without a
    // place.
    const std::vector<Vector3> points = positioner->GetPoints(2);
    ASSERT_EQ(points.size(), 2u);
    for (const Vector3& p : points) ExpectNear(p, {0, 0, 20});
}

}  // namespace
