/*
 * Covers the general behaviour of the physics world: falling and resting, driven and teleported
 * bodies, trigger callbacks and their order, and the overlap and ray queries with their filters.
 * Tests place unit boxes and other shapes through the fixture's helpers, step the runtime and
 * compare positions, query results or the entries a TriggerLog has recorded. TriggerTest starts
 * each of its tests with a solid ant already inside a trigger area, so the first step yields the
 * enter. A change to an object shows in queries and callbacks after the next step, which is why
 * steps stand between the two.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vector3;

// Writes each trigger moment it hears as "Enter:Other", "Stay:Other", "Exit:Other".
class TriggerLog : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    void OnTriggerEnter(engine::Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("Exit", other); }

    // Matches whole entries, so "Enter:Ant" does not count an entry for another name that merely
    // begins the same way.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(own.begin(), own.end(), entry));
    }
    // Kept in the order the callbacks arrive; some tests compare the whole list, so both order and
    // number matter.
    std::vector<std::string> own;

private:
    void Note(const char* moment, engine::Collider& other) {
        // Stores the name as text rather than the collider, so an entry can still be read after
        // the other object is destroyed.
        own.push_back(std::string(moment) + ":" + other.GetGameObject()->Name());
    }
};

class PhysicsTest : public testsupport::RuntimeTest {
protected:
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*runtime);

    // One physics step per frame keeps the arithmetic of the tests plain.
    void StepPhysics(int steps) {
        for (int i = 0; i < steps; ++i) runtime->StepFrame(0.02);
    }

    engine::GameObject* Ground() {
        engine::GameObject* ground = Make("Ground");
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
        return ground;
    }

    // The collider keeps its default side of 1, so a box reaches 0.5 from the given centre. It
    // stays static until a test adds a Rigidbody.
    engine::GameObject* Box(const std::string& name, const Vector3& at, bool trigger = false) {
        engine::GameObject* object = Make(name);
        object->GetTransform()->SetPosition(at);
        object->AddComponent<engine::BoxCollider>()->SetTrigger(trigger);
        return object;
    }
};

TEST_F(PhysicsTest, DroppedBoxLandsAndRestsOnTheGround) {
    Ground();
    engine::GameObject* box = Box("Box", {0, 3, 0});
    box->AddComponent<engine::Rigidbody>();
    // Ten steps are 0.2 s, in which gravity moves the box by about 0.2, from 3 to roughly 2.8.
    StepPhysics(10);
    EXPECT_LT(box->GetTransform()->Position().y, 2.9f) << "gravity pulls it down";
    StepPhysics(190);
    const Vector3 rest = box->GetTransform()->Position();
    EXPECT_NEAR(rest.y, 0.5f, 0.05f);
    EXPECT_NEAR(rest.x, 0.0f, 0.01f);
    StepPhysics(50);
    // Compared with the measured rest height and not with 0.5, so the narrow bound is about drift
    // alone and not about how exactly it landed.
    EXPECT_NEAR(box->GetTransform()->Position().y, rest.y, 0.005f) << "it stays at rest";
    EXPECT_LT(glm::length(box->GetComponent<engine::Rigidbody>()->Velocity()), 0.05f);
}

TEST_F(PhysicsTest, VelocitySetEveryStepMovesAnUprightCapsuleAtThatSpeed) {
    Ground();
    engine::GameObject* ant = Make("Ant");
    ant->GetTransform()->SetPosition({0, 1.0f, 0});
    auto* capsule = ant->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(2.0f);
    auto* body = ant->AddComponent<engine::Rigidbody>();
    // Turning about the up axis stays free; only tipping over is barred.
    body->SetFreezeRotation(true, false, true);
    StepPhysics(50);  // settle on the ground
    // Measured after settling, so the small drop onto the ground is not counted as movement.
    const Vector3 start = ant->GetTransform()->Position();
    const Vector3 velocity{2.0f, 0.0f, 1.0f};
    for (int i = 0; i < 100; ++i) {
        // Set anew before each step, so friction with the ground cannot wear the speed down over
        // the run. 100 steps are 2 s, which gives 2 * 2 = 4 along x and 1 * 2 = 2 along z.
        body->SetVelocity(velocity);
        StepPhysics(1);
    }
    const Vector3 moved = ant->GetTransform()->Position() - start;
    EXPECT_NEAR(moved.x, 4.0f, 0.1f);
    EXPECT_NEAR(moved.z, 2.0f, 0.1f);
    EXPECT_NEAR(moved.y, 0.0f, 0.05f);
    EXPECT_GT(ant->GetTransform()->Up().y, 0.999f) << "frozen X and Z keep it upright";
}

TEST_F(PhysicsTest, TransformMovedByCodeTeleportsTheBody) {
    engine::GameObject* box = Box("Box", {0, 0, 0});
    auto* body = box->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    // Runs the body at its first place before the transform is changed, so the new position has to
    // win over one the simulation already holds.
    StepPhysics(2);
    box->GetTransform()->SetPosition({5, 6, 7});
    StepPhysics(2);
    const Vector3 p = box->GetTransform()->Position();
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.y, 6.0f, 1e-4f) << "no gravity";
    EXPECT_NEAR(p.z, 7.0f, 1e-4f);
}

class TriggerTest : public PhysicsTest {
protected:
    // These members are built in the order written, after the base has installed the world. Area
    // and ant share one centre and thus overlap from the start.
    engine::GameObject* area = Box("Area", {0, 0, 0}, true);
    engine::GameObject* ant = Box("Ant", {0, 0, 0});
    TriggerLog* areaLog = area->AddComponent<TriggerLog>();
    TriggerLog* antLog = ant->AddComponent<TriggerLog>();

    void SetUp() override {
        // One body on either side is enough for a pair, so the area stays static. Without gravity
        // the ant stays inside until a test moves it.
        auto* body = ant->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
    }
};

TEST_F(TriggerTest, EnterStayLeaveReachBothObjects) {
    StepPhysics(3);
    // Both boxes reach 0.5, so a distance of 10 parts them at once. The three steps before gave
    // Enter, Stay, Stay; the next gives Exit, and the one after that adds nothing.
    ant->GetTransform()->SetPosition({10, 0, 0});
    StepPhysics(2);
    const std::vector<std::string> expectArea{"Enter:Ant", "Stay:Ant", "Stay:Ant", "Exit:Ant"};
    const std::vector<std::string> expectAnt{"Enter:Area", "Stay:Area", "Stay:Area", "Exit:Area"};
    EXPECT_EQ(areaLog->own, expectArea);
    EXPECT_EQ(antLog->own, expectAnt);
}

TEST_F(TriggerTest, LayersThatDoNotCollideMakeNoPair) {
    ant->SetLayer(8);
    // Set before the first step, so no pair exists yet when the rule takes effect.
    engine::Physics::SetLayerCollision(8, 0, false);
    StepPhysics(3);
    EXPECT_TRUE(areaLog->own.empty());
    engine::Physics::SetLayerCollision(8, 0, true);
    ant->GetTransform()->SetPosition({10, 0, 0});  // leave and come back: the broadphase pair is remade
    // This step lets the world see the ant outside; moved away and back between two steps, it
    // would never have left.
    StepPhysics(1);
    ant->GetTransform()->SetPosition({0, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(areaLog->Count("Enter:Ant"), 1);
}

TEST_F(TriggerTest, NoPairWithoutABodyOnEitherSide) {
    // The rock overlaps both the area and the ant. Neither it nor the area has a body, so the area
    // must not hear of it, while the entries for the ant are expected and left alone.
    Box("Rock", {0.2f, 0, 0});
    StepPhysics(3);
    for (const std::string& entry : areaLog->own) EXPECT_EQ(entry.find("Rock"), std::string::npos) << entry;
}

// Disabling a collider, or deactivating its object, ends the pair silently; coming back enters anew.
TEST_F(TriggerTest, SwitchingOffEndsPairsWithoutLeaveAndSwitchingOnEntersAgain) {
    struct Case {
        const char* name;
        void (*off)(engine::GameObject&, engine::GameObject&);
        void (*on)(engine::GameObject&, engine::GameObject&);
    };
    // The lambdas take auto parameters, which makes the object's type dependent and calls for the
    // template keyword before GetComponent.
    const Case cases[] = {
        {"disable the trigger",
         [](auto& area, auto&) { area.template GetComponent<engine::Collider>()->SetEnabled(false); },
         [](auto& area, auto&) { area.template GetComponent<engine::Collider>()->SetEnabled(true); }},
        {"disable the ant's collider",
         [](auto&, auto& ant) { ant.template GetComponent<engine::Collider>()->SetEnabled(false); },
         [](auto&, auto& ant) { ant.template GetComponent<engine::Collider>()->SetEnabled(true); }},
        {"deactivate the ant", [](auto&, auto& ant) { ant.SetActive(false); },
         [](auto&, auto& ant) { ant.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On the first pass this makes the pair; on later passes it is still there from the case
        // before.
        StepPhysics(2);
        c.off(*area, *ant);
        StepPhysics(2);
        // Clears the logs while the pair is off, so the counts below cover only what follows the
        // switch back on: of two steps the first enters and the second stays.
        areaLog->own.clear();
        antLog->own.clear();
        c.on(*area, *ant);
        StepPhysics(2);
        EXPECT_EQ(areaLog->Count("Exit:Ant"), 0);
        EXPECT_EQ(areaLog->Count("Enter:Ant"), 1);
        EXPECT_EQ(areaLog->Count("Stay:Ant"), 1);
        // The ant's own log is empty while it is inactive, and then enters once as well.
        EXPECT_EQ(antLog->Count("Enter:Area"), 1);
        EXPECT_EQ(antLog->Count("Exit:Area"), 0);
        areaLog->own.clear();
        antLog->own.clear();
    }
}

TEST_F(TriggerTest, DestroyingAnObjectInsideEndsItsPairsWithoutLeave) {
    StepPhysics(2);
    // The two steps so far gave one Enter and one Stay. The ant still takes part in the next
    // frame's step, which adds the second Stay, and is gone for the two after it.
    runtime->Destroy(ant);
    StepPhysics(3);
    EXPECT_EQ(areaLog->Count("Exit:Ant"), 0);
    EXPECT_EQ(areaLog->Count("Enter:Ant"), 1);
    EXPECT_EQ(areaLog->Count("Stay:Ant"), 2) << "it goes at the end of the frame, after that frame's step";
    engine::Collider* buffer[4] = {};
    // With triggers included the area itself is found; a count of 2 would mean the ant's collider
    // was left behind.
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 1.0f, buffer, 4, engine::Physics::kAllLayers, true),
              1);
}

// A trigger on a moving body travels with it and meets static colliders on the way.
TEST_F(PhysicsTest, TriggerOnABodyFollowsIt) {
    // Its near face is at x = 3.7. After 50 steps the ant is at 2 and its trigger of radius 1
    // reaches 3; after 25 more it reaches 4. The ant's solid box then ends at 3.5, so nothing
    // blocks the way.
    engine::GameObject* wall = Box("Wall", {4.2f, 0, 0});
    auto* wallLog = wall->AddComponent<TriggerLog>();
    engine::GameObject* ant = Box("Ant", {0, 0, 0});
    auto* sense = ant->AddComponent<engine::SphereCollider>();
    sense->SetRadius(1.0f);
    sense->SetTrigger(true);
    auto* body = ant->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    for (int i = 0; i < 50; ++i) {
        body->SetVelocity({2, 0, 0});
        StepPhysics(1);
    }
    EXPECT_NEAR(ant->GetTransform()->Position().x, 2.0f, 0.05f);
    EXPECT_TRUE(wallLog->own.empty());
    for (int i = 0; i < 25; ++i) {
        body->SetVelocity({2, 0, 0});
        StepPhysics(1);
    }
    EXPECT_EQ(wallLog->Count("Enter:Ant"), 1);
    EXPECT_GT(wallLog->Count("Stay:Ant"), 0);
}

// Pairs are told in the order their colliders were made, whatever memory or registry slots they
// happen to take, so that a run plays the same every time. The gates reuse what objects gone
// before left.
TEST_F(PhysicsTest, PairsAreToldInTheOrderTheirCollidersWereMade) {
    engine::GameObject* ant = Box("Ant", {0, 0, 0});
    ant->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* heard = ant->AddComponent<TriggerLog>();
    std::vector<engine::GameObject*> early;
    // Placed 50 away from the ant, so they make no pairs and add nothing to its log.
    for (int i = 0; i < 6; ++i) early.push_back(Box("Early" + std::to_string(i), {50, 0, 0}, true));
    StepPhysics(1);
    for (engine::GameObject* gone : early) runtime->Destroy(gone);
    // Lets the destruction take effect, so what the early boxes held is free before the gates are
    // made.
    StepPhysics(1);
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) {
        Box("Gate" + std::to_string(i), {0, 0, 0}, true);
        expected.push_back("Enter:Gate" + std::to_string(i));
    }
    // A single step gives one Enter for each gate and no Stay yet, so the log can be compared as a
    // whole, order included.
    StepPhysics(1);
    EXPECT_EQ(heard->own, expected);
}

// A body with nothing solid to collide with still moves: it falls, is driven and turns (a thrown
// crumb whose collider is off spins on its way), carrying its triggers.
TEST_F(PhysicsTest, ABodyWithoutASolidColliderStillFallsMovesAndTurns) {
    Ground();
    engine::GameObject* bare = Make("Bare");
    bare->GetTransform()->SetPosition({0, 5, 0});
    // After 50 steps, 1 s, it moves at 9.81 and has dropped about 5, to around y = 0.
    bare->AddComponent<engine::Rigidbody>();

    engine::GameObject* sensor = Make("Sensor");
    sensor->GetTransform()->SetPosition({0, 1, 0});
    auto* sense = sensor->AddComponent<engine::SphereCollider>();
    sense->SetTrigger(true);
    auto* driven = sensor->AddComponent<engine::Rigidbody>();
    driven->SetUseGravity(false);
    // A solid box and a trigger stand at the same place: the sensor, having no solid collider,
    // must pass into the first and be noticed by the second. The log belongs to the trigger.
    Box("Wall", {4.0f, 1, 0});
    auto* wallLog = Box("Post", {4.0f, 1, 0}, true)->AddComponent<TriggerLog>();

    engine::GameObject* crumb = Box("Crumb", {0, 1, 8});
    auto* spun = crumb->AddComponent<engine::Rigidbody>();
    spun->SetUseGravity(false);
    crumb->GetComponent<engine::BoxCollider>()->SetEnabled(false);

    for (int i = 0; i < 50; ++i) {
        driven->SetVelocity({2, 0, 0});
        // Two radians per second for 50 steps of 0.02 s make a turn of 2 radians. Forward starts
        // along z, so its x part ends at sin(2), about 0.91.
        spun->SetAngularVelocity({0, 2, 0});
        StepPhysics(1);
    }
    EXPECT_LT(bare->GetTransform()->Position().y, 0.5f) << "it fell through, with nothing to land on";
    EXPECT_NEAR(bare->GetComponent<engine::Rigidbody>()->Velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(sensor->GetTransform()->Position().x, 2.0f, 0.01f);
    EXPECT_NEAR(crumb->GetTransform()->Forward().x, std::sin(2.0f), 0.01f) << "a turn of 2 radians";
    // At x = 2 the sensor's sphere reaches 2.5, short of the post's face at 3.5; one more second
    // takes it to x = 4, well inside.
    for (int i = 0; i < 50; ++i) {
        driven->SetVelocity({2, 0, 0});
        StepPhysics(1);
    }
    EXPECT_EQ(wallLog->Count("Enter:Sensor"), 1) << "its trigger went with it";
}

TEST_F(PhysicsTest, OverlapQueriesNeverWriteMoreThanTheBufferHolds) {
    for (int i = 0; i < 12; ++i) Box("Box" + std::to_string(i), {i * 0.1f, 0, 0});
    StepPhysics(1);
    engine::Collider* buffer[11] = {};
    // The address of the buffer itself cannot be that of a collider, so the last slot keeps this
    // value only if no query writes there. The queries are told of 10 slots although the array has
    // 11.
    engine::Collider* const sentinel = reinterpret_cast<engine::Collider*>(&buffer);
    buffer[10] = sentinel;
    // Twelve boxes overlap the probe, yet the result is the number stored, not the number found.
    EXPECT_EQ(engine::Physics::OverlapSphere({0.5f, 0, 0}, 2.0f, buffer, 10), 10);
    EXPECT_EQ(buffer[10], sentinel) << "wrote past the capacity";
    EXPECT_EQ(engine::Physics::OverlapBox({0.5f, 0, 0}, {2, 2, 2}, buffer, 10), 10);
    EXPECT_EQ(buffer[10], sentinel);
    for (int i = 0; i < 10; ++i) {
        for (int j = i + 1; j < 10; ++j) EXPECT_NE(buffer[i], buffer[j]) << "a collider twice";
    }
    engine::Collider* big[20] = {};
    EXPECT_EQ(engine::Physics::OverlapSphere({0.5f, 0, 0}, 2.0f, big, 20), 12);
    EXPECT_EQ(engine::Physics::OverlapSphere({50, 0, 0}, 2.0f, big, 20), 0);
    // The sizes are half extents: the probe ends at x = 0.7 and the last box, centred at 1.1,
    // begins at 0.6, so all twelve are reached.
    EXPECT_EQ(engine::Physics::OverlapBox({0, 0, 0}, {0.7f, 0.1f, 0.1f}, big, 20), 12);
    // The probe begins at 2.0 - 0.52 = 1.48, so the box centred at 0.9, which ends at 1.4, is just
    // missed.
    EXPECT_EQ(engine::Physics::OverlapBox({2.0f, 0, 0}, {0.52f, 0.1f, 0.1f}, big, 20), 2)
        << "the boxes reaching 1.5 and 1.6";
}

// A probe a hair away from a collider does not overlap it, one a hair into it does.
TEST_F(PhysicsTest, OverlapsFindOnlyCollidersTheProbeReaches) {
    Box("Box", {0, 0, 0});  // out to x = 0.5
    engine::GameObject* pill = Make("Capsule");
    pill->GetTransform()->SetPosition({0, 0, 10});
    pill->AddComponent<engine::CapsuleCollider>();  // radius 0.5: out to z = 10.5
    StepPhysics(1);
    engine::Collider* buffer[4] = {};
    // The probe's near side lies at the collider's edge plus the gap: -0.01 puts it at x = 0.49,
    // inside the box, and 0.001 at 0.501, outside. The smallest gap rules out any contact margin
    // being counted as overlap.
    for (float gap : {-0.01f, 0.001f, 0.02f, 0.05f}) {
        SCOPED_TRACE(gap);
        const int expected = gap < 0.0f ? 1 : 0;
        EXPECT_EQ(engine::Physics::OverlapSphere({1.0f + gap, 0, 0}, 0.5f, buffer, 4), expected) << "box, sphere";
        EXPECT_EQ(engine::Physics::OverlapBox({1.0f + gap, 0, 0}, {0.5f, 0.5f, 0.5f}, buffer, 4), expected)
            << "box, box";
        EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 11.0f + gap}, 0.5f, buffer, 4), expected)
            << "capsule, sphere";
    }
}

TEST_F(PhysicsTest, OverlapFiltersByLayerAndTriggers) {
    engine::GameObject* a = Box("A", {0, 0, 0});
    engine::GameObject* b = Box("B", {0, 0, 0}, true);
    engine::GameObject* c = Box("C", {0, 0, 0});
    // The layer is changed before the first step; its box coincides with the other two, so only
    // the mask can tell them apart.
    c->SetLayer(5);
    StepPhysics(1);
    engine::Collider* buffer[4] = {};
    // The last argument says whether triggers count. Without them layer 0 holds just one match
    // here, and with them two.
    ASSERT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 0.5f, buffer, 4, 1u << 0, false), 1);
    EXPECT_EQ(buffer[0]->GetGameObject(), a);
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 0.5f, buffer, 4, 1u << 0, true), 2);
    ASSERT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 0.5f, buffer, 4, 1u << 5, true), 1);
    EXPECT_EQ(buffer[0]->GetGameObject(), c);
    (void)b;
}

TEST_F(PhysicsTest, RaycastHitsTheNearestColliderOnTheMaskedLayers) {
    engine::GameObject* near = Box("Near", {0, 0, 3});
    near->SetLayer(2);
    Box("Middle", {0, 0, 6}, true);
    Box("Far", {0, 0, 9});
    engine::GameObject* sphere = Make("Sphere");
    sphere->GetTransform()->SetPosition({0, 0, 12});
    sphere->AddComponent<engine::SphereCollider>();
    StepPhysics(1);

    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), near);
    // The box is centred at 3 and half a unit deep, so its face is 2.5 away, and the normal points
    // back towards the ray's start.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // The inverted mask lets every layer but 2 through, which hides the nearest box.
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, ~(1u << 2)));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Far") << "the trigger is skipped";
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, ~(1u << 2), true));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Middle");
    // The nearest face is 2.5 away, so a ray of length 2 ends before it.
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 2.0f, hit)) << "beyond reach";
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100.0f, hit));

    engine::RaycastHit hits[3];
    // The direction has length 2, so it need not be a unit vector. Four colliders lie on the line
    // but only three fit, and the nearest three must be the ones kept, in order.
    ASSERT_EQ(
        engine::Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 100.0f, hits, 3, engine::Physics::kAllLayers, true),
        3);
    EXPECT_EQ(hits[0].collider->GetGameObject()->Name(), "Near");
    EXPECT_EQ(hits[1].collider->GetGameObject()->Name(), "Middle");
    EXPECT_EQ(hits[2].collider->GetGameObject()->Name(), "Far");
    engine::RaycastHit all[8];
    // Triggers are left out by default, so of the four on the line Near, Far and the sphere
    // remain, the last at 12 - 0.5 = 11.5.
    ASSERT_EQ(engine::Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, all, 8), 3);
    EXPECT_EQ(all[2].collider->GetGameObject(), sphere);
    EXPECT_NEAR(all[2].distance, 11.5f, 1e-3f);
}

}  // namespace
