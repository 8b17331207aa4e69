/*
 * Checks how a swarm arranges its ants in rings of slots around a centre, and how that centre is
 * towed by the leader. Ant i of the swarm list belongs on slot i, which is the centre plus
 * Positions[i]. Joining adds a slot when none is free and opens a new ring when the last one is
 * full; leaving shortens the list but keeps the slots. After ants have left, the tests call
 * UpdateEntouragePositions before they expect the others on their new slots. The follower count
 * has to agree with the list through joins and deaths.
 */
#include "game/items/Inventory.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"

#include "engine/math/Vectors.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector3;
using swarmtests::ExpectNear;

class SwarmFormationTest : public swarmtests::SwarmFixture {};

TEST_F(SwarmFormationTest, RingsOpenAtTheSameSwarmSizesWhateverTheirSpacing) {
    struct Ring {
        int opensAt;   // swarm size whose last ant opened the ring
        int capacity;  // slots of the ring
    };
    // Ring k, counted from 0, has radius k * spacing and holds floor(2 * pi * k) slots: 6.28 gives
    // 6, 25.13 gives 25. The spacing cancels out, so the sizes are the same for any radius above
    // 0. Each ring opens one ant after the ones before it are full: 1 + 1 = 2, 2 + 6 = 8, 8 + 12 =
    // 20.
    const Ring rings[] = {{1, 1},   {2, 6},   {8, 12},   {20, 18},  {38, 25},
                          {63, 31}, {94, 37}, {131, 43}, {174, 50}, {224, 56}};
    for (float radius : {1.0f, 0.5f, 2.75f}) {
        SCOPED_TRACE(radius);
        EntourageManager* swarm = Leader({100.0f * radius, 0, 0}, 0.0f, nullptr, radius);
        // A reference into the swarm, so it shows the formation as it grows with each ant added
        // below.
        const EntourageManager::Formation& formation = swarm->GetFormation();
        std::size_t ring = 0;
        for (int size = 1; size <= 224; ++size) {
            const int circlesBefore = formation.Circles;
            swarm->AddNewFollower(Ant(), true);
            // Only an ant that opens a ring is checked; the others fill slots of the ring already
            // open.
            if (formation.Circles == circlesBefore) continue;
            ASSERT_LT(ring, std::size(rings));
            EXPECT_EQ(size, rings[ring].opensAt) << "ring " << ring + 1;
            EXPECT_EQ(formation.CurrentCircleCapacity, rings[ring].capacity) << "ring " << ring + 1;
            EXPECT_NEAR(formation.CurrentCircleRadius, radius * static_cast<float>(ring), 1e-4f);
            // The first slot of a ring lies towards +x; the next ones turn towards +z.
            ExpectNear(formation.Positions.back(), {radius * static_cast<float>(ring), 0, 0});
            ++ring;
        }
        EXPECT_EQ(ring, std::size(rings));
        // Slots are made one per ant, not a ring at a time: the tenth ring could hold 56 but has a
        // single slot so far.
        EXPECT_EQ(formation.Positions.size(), 224u);
        // Ring 3 (slots 7 to 18): equal angles of 30 degrees.
        const Vector3 second = formation.Positions[8];
        EXPECT_NEAR(std::atan2(second.z, second.x), 0.5235988f, 1e-4f);
        EXPECT_NEAR(engine::Vectors::Magnitude(second), 2.0f * radius, 1e-4f);
    }
}

TEST_F(SwarmFormationTest, WithoutFollowerRadiusEveryRingIsOneSlotAtTheCentre) {
    EntourageManager* swarm = Leader({0, 0, 0}, 0.0f, nullptr, 0.0f);
    std::vector<Follower*> ants = Join(*swarm, 4);
    const EntourageManager::Formation& formation = swarm->GetFormation();
    // A ring with room for one is full at once, so each of the four ants opens another.
    EXPECT_EQ(formation.Circles, 4);
    EXPECT_EQ(formation.CurrentCircleCapacity, 1);
    // Compared exactly, which also fails for a NaN from dividing by the zero radius.
    for (const Vector3& slot : formation.Positions) EXPECT_EQ(slot, Vector3(0.0f));
    for (Follower* ant : ants) ExpectNear(ant->GetTargetPosition(), {0, 0, -kEdge});
}

TEST_F(SwarmFormationTest, TheFirstAntStandsBehindTheLeaderAndTheSecondRingPushesTheCentreBack) {
    // Facing +x from (5, 0, 5).
    EntourageManager* swarm = Leader({5, 0, 5}, 90.0f);
    Follower* first = Join(*swarm, 1)[0];
    // Facing +x, behind means a smaller x: 5 - 2 = 3.
    ExpectNear(swarm->GetFormation().Center, {5 - kEdge, 0, 5});
    ExpectNear(first->GetTargetPosition(), {5 - kEdge, 0, 5});
    EXPECT_EQ(first->GetState(), FollowerState::FollowingFormation);

    Follower* second = Join(*swarm, 1)[0];
    // The second ring adds its radius of 1 to the distance, so the centre moves to 5 - 2 - 1 = 2.
    // The first ant's target moves with it, and the second ant's slot at +1 in x lands on 3, where
    // the first one stood.
    ExpectNear(swarm->GetFormation().Center, {5 - kEdge - kRadius, 0, 5});
    ExpectNear(first->GetTargetPosition(), {5 - kEdge - kRadius, 0, 5});
    ExpectNear(second->GetTargetPosition(), {5 - kEdge, 0, 5});
}

TEST_F(SwarmFormationTest, TheFormationStandsStillInsideTheCircleAndIsTowedOutsideIt) {
    EntourageManager* swarm = Leader();
    std::vector<Follower*> ants = Join(*swarm, 7);  // rings 1 and 2: the circle has radius 3
    engine::Transform* leader = swarm->GetTransform();
    const Vector3 centre = swarm->GetFormation().Center;
    // Edge distance 2 plus the second ring's radius of 1 puts the centre 3 behind a leader that
    // faces +z.
    ExpectNear(centre, {0, 0, -3});
    std::vector<Vector3> targets;
    for (Follower* ant : ants) targets.push_back(ant->GetTargetPosition());

    // Turning and wandering around the centre, never more than 3 away from it.
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 0.5f;
        // At 2.9 the leader stays just inside the circle of 3 while it goes round nearly twice.
        // Neither its steps nor its turning may move the formation.
        leader->SetPosition(centre + Vector3(2.9f * std::cos(a), 0, 2.9f * std::sin(a)));
        leader->SetRotation(engine::Rotations::Euler(0, 30.0f * static_cast<float>(i), 0));
        runtime->Step();
    }
    ExpectNear(swarm->GetFormation().Center, centre);
    // Compared without tolerance: inside the circle the targets must not drift even slightly.
    for (std::size_t i = 0; i < ants.size(); ++i) EXPECT_EQ(ants[i]->GetTargetPosition(), targets[i]);

    // Running off: the centre follows on the line from where it was, exactly 3 behind.
    const Vector3 away{8, 0, 20};
    leader->SetPosition(away);
    runtime->Step();
    // From the centre (0, 0, -3) to the leader is (8, 0, 23), a length of 24.35. Three units back
    // along that line give about (7.01, 0, 17.17).
    const Vector3 expected = away - engine::Vectors::Normalize(away - centre) * 3.0f;
    ExpectNear(swarm->GetFormation().Center, expected);
    for (std::size_t i = 0; i < ants.size(); ++i) ExpectNear(ants[i]->GetTargetPosition(), Slot(*swarm, i));

    swarm->StopFollowingPlayer();
    // More than 50 units away, far outside the circle, yet the centre stays because towing stops
    // with the following.
    leader->SetPosition({-50, 0, 0});
    runtime->Step();
    ExpectNear(swarm->GetFormation().Center, expected);
}

TEST_F(SwarmFormationTest, ARemovedAntsFollowersMoveUpAndTheNextAntTakesTheFreeSlot) {
    EntourageManager* swarm = Leader();
    runtime->Step();
    std::vector<Follower*> ants = Join(*swarm, 7);
    EXPECT_EQ(followers->GetValue(), 7.0f);

    // The ants have a health of 1, so one hit kills; the list, the count and the ant's link to its
    // manager change at once, without a frame.
    Kill(*ants[2]);
    EXPECT_EQ(swarm->GetEntourageCount(), 6);
    EXPECT_EQ(followers->GetValue(), 6.0f);
    EXPECT_EQ(ants[2]->GetManager(), nullptr);

    Follower* late = Join(*swarm, 1)[0];
    EXPECT_EQ(followers->GetValue(), 7.0f);
    // Six ants are left for slots 0 to 5, so the newcomer gets slot 6, which exists already. A
    // third ring would open only with an eighth slot.
    ExpectNear(late->GetTargetPosition(), Slot(*swarm, 6));
    EXPECT_EQ(swarm->GetFormation().Positions.size(), 7u) << "slots are never removed";
    EXPECT_EQ(swarm->GetFormation().Circles, 2);

    // The ants behind the dead one have moved up in the list; this call gives them the targets
    // that belong to their new places.
    swarm->UpdateEntouragePositions(false);
    const std::vector<Follower*> order = {ants[0], ants[1], ants[3], ants[4], ants[5], ants[6], late};
    ASSERT_EQ(swarm->GetEntourage().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(swarm->GetEntourage()[i].Get(), order[i]);
        ExpectNear(order[i]->GetTargetPosition(), Slot(*swarm, i));
    }

    // A second death of the same ant, or one never in the swarm, changes nothing.
    swarm->RemoveFollower(ants[2]);
    swarm->RemoveFollower(Ant());
    EXPECT_EQ(followers->GetValue(), 7.0f);
    EXPECT_EQ(swarm->GetEntourageCount(), 7);
}

TEST_F(SwarmFormationTest, ManyAntsLeavingTogetherLeaveTheOthersInOrderOnTheFirstSlots) {
    EntourageManager* swarm = Leader();
    runtime->Step();
    std::vector<Follower*> ants = Join(*swarm, 40);
    // The first ants die one after the other (each the first of the swarm then), every third of
    // the rest dies, and some are destroyed: they leave the list at the end of the frame.
    std::vector<Follower*> order;
    int destroyed = 0;
    // Of the 40 ants, 17 are killed (0 to 4 and twelve multiples of 3), 4 are destroyed (7, 14, 28
    // and 35) and 19 remain in order.
    for (std::size_t i = 0; i < ants.size(); ++i) {
        if (i < 5 || i % 3 == 0) {
            Kill(*ants[i]);
        } else if (i % 7 == 0) {
            runtime->Destroy(ants[i]->GetGameObject());
            ++destroyed;
        } else {
            order.push_back(ants[i]);
        }
    }
    // The killed have left at once, so the list holds 19 + 4 = 23 here and 19 after the step.
    EXPECT_EQ(swarm->GetEntourageCount(), static_cast<int>(order.size()) + destroyed)
        << "the destroyed leave at the frame's end";
    runtime->Step();
    EXPECT_EQ(swarm->GetEntourageCount(), static_cast<int>(order.size()));
    Follower* late = Join(*swarm, 1)[0];
    // Index 19, the first slot behind the remaining ants, although 40 slots were made.
    ExpectNear(late->GetTargetPosition(), Slot(*swarm, order.size()));
    order.push_back(late);

    swarm->UpdateEntouragePositions(false);
    ASSERT_EQ(swarm->GetEntourage().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(swarm->GetEntourage()[i].Get(), order[i]) << i;
        ExpectNear(order[i]->GetTargetPosition(), Slot(*swarm, i));
    }
    // An ant that left cannot leave again.
    swarm->RemoveFollower(ants[0]);
    EXPECT_EQ(swarm->GetEntourageCount(), static_cast<int>(order.size()));
}

TEST_F(SwarmFormationTest, TheCountFollowsTheSwarmWithOrWithoutAnInventoryThatListsIt) {
    struct Case {
        const char* name;
        bool inventory;
        bool listed;  // the inventory lists the count already (the items pool knows it)
    };
    const Case cases[] = {
        {"no inventory", false, false},
        {"listed by the inventory", true, true},
        {"restored and not listed", true, false},
    };
    engine::GameObject* prototype = AntTemplate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is set before the leader's first frame, in which the swarm is rebuilt from it
        // with three copies of the template.
        followers->Set(3.0f, true);
        EntourageManager* swarm = Leader({0, 0, 0}, 0.0f, prototype, kRadius, true, c.inventory);
        Inventory* inventory = swarm->GetInventory();
        ASSERT_EQ(inventory != nullptr, c.inventory);
        // Adding an amount of 0 lists the count in the inventory and leaves its value at 3.
        if (c.listed) inventory->Add(followers, 0.0f);
        runtime->Step();
        ASSERT_EQ(swarm->GetEntourageCount(), 3);

        Kill(*swarm->GetEntourage()[0].Get());
        EXPECT_EQ(followers->GetValue(), 2.0f) << "a dead ant must not come back with the next load";
        Follower* joined = Join(*swarm, 1)[0];
        EXPECT_EQ(followers->GetValue(), 3.0f);
        if (inventory != nullptr) {
            EXPECT_TRUE(inventory->Contains(followers)) << "joining lists the count";
        }
        Kill(*joined);
        EXPECT_EQ(followers->GetValue(), 2.0f);
        // Raises the count without an ant: the value goes from 2 to 3 while the list stays at 2.
        swarm->AddNewFollowerCountOnly();
        EXPECT_EQ(followers->GetValue(), 3.0f);
        EXPECT_EQ(swarm->GetEntourageCount(), 2);

        // The cases share one runtime and one count, so the old swarm has to go before the next
        // leader is made. Destroyed ants leave the list at the frame's end, so it doesn't change
        // under this loop.
        for (const auto& ant : swarm->GetEntourage()) runtime->Destroy(ant->GetGameObject());
        runtime->Destroy(swarm->GetGameObject());
        runtime->Step();
    }
}

}  // namespace
