/*
 * Tests picking up at two levels: one pickable asked directly, and a handler on a leader that
 * searches a sphere during physics steps. The first fixture counts the pickup event of a single
 * object. The second lets the handler's event append to `picked`, lays out pickables with trigger
 * spheres, runs steps and compares the list. `Lying` makes its pickables change layer rather than
 * lose their component, so a test can still question them afterwards.
 */
#include "game/items/Pickable.h"
#include "game/items/PickupHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

constexpr int kPickLayer = 6;
constexpr int kPickedLayer = 7;

class PickableTest : public testsupport::RuntimeTest {
protected:
    GameObject* object = Make("Crumb");
    Pickable* pickable = object->AddComponent<Pickable>();
    int pickups = 0;

    void SetUp() override {
        object->SetLayer(kPickLayer);
        pickable->OnPickup.AddListener([this] { ++pickups; });
    }
};

TEST_F(PickableTest, APickableIsPickedOnceAndThenLeavesItsObject) {
    EXPECT_TRUE(pickable->AttemptToPickup());
    EXPECT_TRUE(pickable->IsPicked());
    EXPECT_EQ(pickups, 1);
    EXPECT_EQ(object->Layer(), kPickLayer) << "a negative layer keeps the object's";
    EXPECT_FALSE(pickable->AttemptToPickup());
    EXPECT_EQ(pickups, 1);
    // The handle is taken while the component still exists; the raw `pickable` must not be used
    // after the step that removes it.
    engine::Ref<Pickable> ref(pickable);
    runtime->Step();
    EXPECT_FALSE(ref) << "the component goes at the end of the frame";
    EXPECT_FALSE(object->IsDestroyQueued());
}

TEST_F(PickableTest, APickableCanMoveLayerAndStay) {
    pickable->layerAfterPickup = kPickedLayer;
    pickable->destroyBehaviourOnPickup = false;
    pickable->Pickup();
    EXPECT_EQ(object->Layer(), kPickedLayer);
    runtime->Step();
    EXPECT_EQ(object->GetComponent<Pickable>(), pickable);
    EXPECT_FALSE(pickable->AttemptToPickup());
}

// A leader with a handler in a real physics world, and pickables lying around it.
class PickupHandlerTest : public testsupport::RuntimeTest {
protected:
    // Declared before `handler`, because members initialise in this order and the handler is to be
    // made in a runtime that already has its physics world.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*runtime);
    PickupHandler* handler = MakeHandler();
    std::vector<Pickable*> picked;

    PickupHandler* MakeHandler() {
        auto* made = Make("Leader")->AddComponent<PickupHandler>();
        // The handler's layer is a bit mask while an object carries an index: layer 6 becomes 1 <<
        // 6 = 64.
        made->layer = 1u << kPickLayer;
        made->OnItemPicked.AddListener([this](Pickable* p) { picked.push_back(p); });
        return made;
    }

    // A small trigger sphere at `at` with a pickable that moves off the searched layer once picked.
    Pickable* Lying(const engine::Vector3& at, int layer = kPickLayer) {
        GameObject* object = Make("Crumb" + std::to_string(picked.size()));
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(at);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->SetTrigger(true);
        auto* pickable = object->AddComponent<Pickable>();
        pickable->layerAfterPickup = kPickedLayer;
        pickable->destroyBehaviourOnPickup = false;
        return pickable;
    }

    void PhysicsStep() { runtime->StepFrame(0.02); }
};

TEST_F(PickupHandlerTest, PicksUpWhatLiesWithinItsSphereOnItsLayers) {
    Pickable* near = Lying({0.5f, 0, 0});
    Pickable* far = Lying({5, 0, 0});
    // Lies just as near as the first one, but layer 2 is outside the mask, so only the layer keeps
    // it from being picked.
    Pickable* elsewhere = Lying({0, 0, 0.5f}, 2);
    PhysicsStep();
    PhysicsStep();
    EXPECT_EQ(picked, (std::vector<Pickable*>{near}));
    EXPECT_TRUE(near->IsPicked());
    EXPECT_FALSE(far->IsPicked());
    EXPECT_FALSE(elsewhere->IsPicked());

    handler->GetTransform()->SetPosition({5, 0, 0});
    PhysicsStep();
    PhysicsStep();
    EXPECT_EQ(picked, (std::vector<Pickable*>{near, far}));
}

TEST_F(PickupHandlerTest, AtMostTenArePickedInOneStepAndTheRestInTheNext) {
    std::vector<Pickable*> lying;
    // The last one lies at 0.05 * 12 = 0.6, so all thirteen are in reach from the start and only
    // the limit per step holds some back.
    for (int i = 0; i < 13; ++i) lying.push_back(Lying({0.05f * static_cast<float>(i), 0, 0}));
    std::vector<std::size_t> perStep;
    for (int step = 0; step < 4; ++step) {
        const std::size_t before = picked.size();
        PhysicsStep();
        perStep.push_back(picked.size() - before);
    }
    // The first step that finds them takes ten, the next one the other three.
    const auto first = std::find_if(perStep.begin(), perStep.end(), [](std::size_t n) { return n > 0; });
    // Allows up to two empty steps before the first find. An index below 3 also keeps `first + 1`
    // inside the four entries.
    ASSERT_LT(std::distance(perStep.begin(), first), 3);
    EXPECT_EQ(*first, 10u);
    EXPECT_EQ(*(first + 1), 3u);
    EXPECT_EQ(picked.size(), 13u);
    EXPECT_TRUE(std::all_of(lying.begin(), lying.end(), [](Pickable* p) { return p->IsPicked(); }));
    std::vector<Pickable*> unique = picked;
    std::sort(unique.begin(), unique.end());
    // Sorting by address puts duplicates side by side; `std::unique` then returns the end only if
    // it found none.
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "each one is told once";
}

TEST_F(PickupHandlerTest, AnObjectWithTwoCollidersIsPickedOnce) {
    Pickable* pickable = Lying({0.2f, 0, 0});
    // With -1 the object stays on the searched layer, and `Lying` keeps its component, so the
    // second step can meet both colliders again and only the picked state prevents a repeat.
    pickable->layerAfterPickup = -1;
    pickable->GetGameObject()->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    PhysicsStep();
    PhysicsStep();
    EXPECT_EQ(picked, (std::vector<Pickable*>{pickable}));
}

}  // namespace
