/*
 * Checks that a body comes to rest where its colliders say, whichever shapes, centre offsets and
 * number of colliders it has, and that resizing, layer rules and triggers act on the right
 * collider. The tests build objects on one or more ground slabs, let the runtime step, then
 * compare transforms, ray hits or the names Sensed has gathered. Where a test uses several slabs
 * they lie 30 apart and are 20 wide, so that what happens on one cannot touch the next.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using engine::Vector3;

// Bodies of one collider, with or without a centre offset, and of several colliders take
// different ways through the world; they must all stand where their colliders put them.
class BodyShapesTest : public testsupport::RuntimeTest {
protected:
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*runtime);

    void StepPhysics(int steps) {
        for (int i = 0; i < steps; ++i) runtime->StepFrame(0.02);
    }

    // The height given is that of the upper surface: the slab is 1 thick and its centre is put 0.5
    // below it. The second argument shifts the whole slab.
    engine::GameObject* Ground(float top = 0.0f, const Vector3& at = {0, 0, 0}) {
        engine::GameObject* ground = Make("Ground");
        ground->GetTransform()->SetPosition(at + Vector3(0, top - 0.5f, 0));
        ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
        return ground;
    }
};

// Notes the names of the objects its triggers meet.
class Sensed : public engine::Component {
public:
    std::vector<std::string> met;
    void OnTriggerEnter(engine::Collider& other) override { met.push_back(other.GetGameObject()->Name()); }
    // Pairs come in no particular order.
    std::vector<std::string> Met() const {
        // Sorts a copy, so met itself keeps the order of arrival and comparisons do not depend on
        // it.
        std::vector<std::string> sorted = met;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
};

TEST_F(BodyShapesTest, BodiesRestWhereTheirCollidersTouchTheGround) {
    struct Case {
        const char* name;
        void (*build)(engine::GameObject&);
        bool freezeTilt;
        // Equals minus the height of the lowest collider point above the origin: a capsule of
        // height 1 round its origin reaches 0.5 below it and rests at 0.5, and one raised by 0.5
        // rests at 0.
        float restY;  // of the object
        float top;    // highest point of its colliders above the object
        float topX;   // where that point is, from the object
    };
    const Case cases[] = {
        {"capsule round its origin",
         [](engine::GameObject& o) {
             auto* c = o.AddComponent<engine::CapsuleCollider>();
             c->SetRadius(0.3f);
             c->SetHeight(1.0f);
         },
         true, 0.5f, 0.5f, 0.0f},
        {"capsule standing on the origin",
         [](engine::GameObject& o) {
             auto* c = o.AddComponent<engine::CapsuleCollider>();
             c->SetRadius(0.3f);
             c->SetHeight(1.0f);
             c->SetCenter({0, 0.5f, 0});
         },
         true, 0.0f, 1.0f, 0.0f},
        {"box standing on the origin, free to turn",
         [](engine::GameObject& o) {
             o.AddComponent<engine::BoxCollider>()->SetCenter({0, 0.5f, 0});
         },
         false, 0.0f, 1.0f, 0.0f},
        {"two boxes stacked",
         [](engine::GameObject& o) {
             o.AddComponent<engine::BoxCollider>()->SetCenter({0, 0.5f, 0});
             // The lower box fills 0 to 1 and this one 1 to 2, so the top is at 2 only if both
             // colliders belong to the body.
             o.AddComponent<engine::BoxCollider>()->SetCenter({0, 1.5f, 0});
         },
         true, 0.0f, 2.0f, 0.0f},
        {"sphere off to the side, upright",
         [](engine::GameObject& o) {
             // The highest point sits 0.5 to the side, so the ray below is shifted by topX to meet
             // it. Tilt is frozen because a body resting on an offset sphere could roll over.
             auto* s = o.AddComponent<engine::SphereCollider>();
             s->SetCenter({0.5f, 0.5f, 0});
         },
         true, 0.0f, 1.0f, 0.5f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ground(0.0f, {x, 0, 0});
        engine::GameObject* object = Make("Body");
        object->GetTransform()->SetPosition({x, 2.0f, 0});
        c.build(*object);
        auto* body = object->AddComponent<engine::Rigidbody>();
        // Turning about the up axis stays free in each case; only tilt is frozen, and only where
        // the case asks for it.
        body->SetFreezeRotation(c.freezeTilt, false, c.freezeTilt);
        StepPhysics(150);
        const Vector3 rest = object->GetTransform()->Position();
        EXPECT_NEAR(rest.y, c.restY, 0.03f);
        EXPECT_NEAR(rest.x, x, 0.02f);
        // An up axis with y above 0.999 leans less than about 2.6 degrees, which matters most for
        // the box that is free to tip.
        EXPECT_GT(object->GetTransform()->Up().y, 0.999f);
        EXPECT_LT(glm::length(body->Velocity()), 0.05f);

        // A ray from above meets the body's own collider at its top.
        engine::RaycastHit hit;
        // This checks the collider's place apart from the transform's: a body whose origin rests
        // correctly but whose shape was offset wrongly would fail here.
        ASSERT_TRUE(engine::Physics::Raycast({x + c.topX, 10, 0}, {0, -1, 0}, 20.0f, hit));
        EXPECT_EQ(hit.collider->GetGameObject(), object);
        EXPECT_NEAR(hit.point.y, c.restY + c.top, 0.05f);
        x += 30.0f;  // each case on its own ground, far from the others
    }
}

TEST_F(BodyShapesTest, ResizingOneColliderLeavesItsLikesAlone) {
    engine::GameObject* left = Ground(1.0f, {0, 0, 0});
    Ground(1.0f, {30, 0, 0});
    // Both slabs have the same size when they enter the world, so a shape shared between them
    // would show once one is resized.
    StepPhysics(1);
    // The centre stays at y = 0.5 and half of 3 is 1.5, so a ball of radius 0.5 rests at 2.5 here
    // and at 1.5 on the other slab.
    left->GetComponent<engine::BoxCollider>()->SetSize({20, 3, 20});  // its top goes up to 2
    std::vector<engine::GameObject*> balls;
    for (float x : {0.0f, 30.0f}) {
        engine::GameObject* ball = Make("Ball");
        ball->GetTransform()->SetPosition({x, 4, 0});
        ball->AddComponent<engine::SphereCollider>();
        // Without spin the balls cannot roll off while they settle.
        ball->AddComponent<engine::Rigidbody>()->SetFreezeRotation(true, true, true);
        balls.push_back(ball);
    }
    StepPhysics(150);
    EXPECT_NEAR(balls[0]->GetTransform()->Position().y, 2.5f, 0.03f);
    EXPECT_NEAR(balls[1]->GetTransform()->Position().y, 1.5f, 0.03f);
}

TEST_F(BodyShapesTest, LayersThatDoNotCollideLetABodyFallThrough) {
    Ground();
    engine::GameObject* ghost = Make("Ghost");
    ghost->SetLayer(8);
    engine::GameObject* ant = Make("Ant");
    ant->SetLayer(9);
    for (engine::GameObject* o : {ghost, ant}) {
        o->GetTransform()->SetPosition({o == ghost ? -3.0f : 3.0f, 1, 0});
        o->AddComponent<engine::SphereCollider>();
        o->AddComponent<engine::Rigidbody>();
    }
    // The rule is set after both bodies exist but before the first step, so the ghost never gets a
    // contact with the ground on layer 0.
    engine::Physics::SetLayerCollision(8, 0, false);
    // In 1.2 s a free fall covers about 7, far past the -2 asked for, while the ant has time to
    // settle.
    StepPhysics(60);
    EXPECT_LT(ghost->GetTransform()->Position().y, -2.0f);
    EXPECT_NEAR(ant->GetTransform()->Position().y, 0.5f, 0.03f);
}

TEST_F(BodyShapesTest, ATriggerOnABodyMeetsOthersButNotItsOwnBody) {
    Ground();
    engine::GameObject* ant = Make("Ant");
    ant->GetTransform()->SetPosition({0, 0.5f, 0});
    ant->AddComponent<engine::SphereCollider>();
    auto* sense = ant->AddComponent<engine::SphereCollider>();
    // The trigger encloses the ant's own solid sphere, so a pair within one body would add the
    // name Ant to the list. The rock's near face at x = 1 is within reach of the trigger but not
    // of the solid sphere.
    sense->SetRadius(2.0f);
    sense->SetTrigger(true);
    ant->AddComponent<engine::Rigidbody>();
    auto* sensed = ant->AddComponent<Sensed>();
    engine::GameObject* rock = Make("Rock");
    rock->GetTransform()->SetPosition({1.5f, 0.5f, 0});
    rock->AddComponent<engine::BoxCollider>();
    StepPhysics(3);
    EXPECT_EQ(sensed->Met(), (std::vector<std::string>{"Ground", "Rock"}));

    // A trigger switched to solid and back meets them anew.
    sense->SetTrigger(false);
    // Shrunk before the next step, because a solid sphere of radius 2 would be deep in the ground
    // and the rock and be thrown out.
    sense->SetRadius(0.5f);
    StepPhysics(2);
    // Forgets the first meetings, so the list below holds only those made after the switch back.
    sensed->met.clear();
    sense->SetRadius(2.0f);
    sense->SetTrigger(true);
    StepPhysics(2);
    EXPECT_EQ(sensed->Met(), (std::vector<std::string>{"Ground", "Rock"}));
}

}  // namespace
