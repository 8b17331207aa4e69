/*
 * Tests bodies switched to agent mode with SetAgent: small capsules that have to push each other
 * apart, stop at walls, fire triggers, show up in queries and replay identically. The fixture
 * installs a physics world on the inherited runtime, builds ground, ants and walls as game
 * objects, moves time on through StepPhysics and reads the outcome from transforms. Walker feeds a
 * velocity into its body from within the fixed update, and TriggerCount tallies the callbacks its
 * object receives. Queries are made only after at least one step has followed the building of the
 * objects they look for.
 */
#include "engine/core/BitCast.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

// Drives its body across the ground at a set velocity, as a motor does, every physics step.
class Walker : public engine::Component {
public:
    // Only x and z are used; a y set here has no effect.
    Vector3 velocity{0.0f};
    void FixedUpdate() override {
        // The body's own vertical speed is read and written back, so gravity and landing go on
        // acting; passing velocity.y would pin the fall speed. The body is used without a null
        // check, so a Walker needs a Rigidbody on the same object.
        auto* body = GetComponent<engine::Rigidbody>();
        body->SetVelocity({velocity.x, body->Velocity().y, velocity.z});
    }
};

// Counts the trigger moments it hears.
class TriggerCount : public engine::Component {
public:
    // The counts run on for the component's whole life; nothing resets them.
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerStay(engine::Collider&) override { ++stays; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
};

class AgentTest : public testsupport::RuntimeTest {
protected:
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*runtime);

    // A frame of 0.02 s stands for one physics step, so 150 steps are 3 s and a Walker at 4 units
    // per second covers 12.
    void StepPhysics(int steps) {
        for (int i = 0; i < steps; ++i) runtime->StepFrame(0.02);
    }

    void Ground() {
        engine::GameObject* ground = Make("Ground");
        // A slab 1 thick centred at y = -0.5 has its top at y = 0, which is where an ant's origin
        // belongs when it stands.
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    }

    // An ant as the templates make one: a sphere-like capsule of radius 0.25 on its feet.
    engine::GameObject* Ant(const std::string& name, const Vector3& at, int layer = 8) {
        engine::GameObject* ant = Make(name);
        ant->SetLayer(layer);
        ant->GetTransform()->SetPosition(at);
        auto* body = ant->AddComponent<engine::Rigidbody>();
        body->SetMass(0.5f);
        body->SetFreezeRotation(true, true, true);
        body->SetAgent(true);
        auto* capsule = ant->AddComponent<engine::CapsuleCollider>();
        // The centre lies one radius above the origin, so the lowest point is the origin itself. A
        // height of twice the radius leaves no straight part, and the direction then does not
        // alter the shape.
        capsule->SetCenter({0, 0.25f, 0});
        capsule->SetRadius(0.25f);
        capsule->SetHeight(0.5f);
        capsule->SetDirection(2);
        return ant;
    }

    // The position is the centre of the box, so a wall 1 high stands on the ground at y = 0.5. It
    // gets no Rigidbody and therefore stays put.
    engine::GameObject* Wall(const Vector3& at, const Vector3& size, float yawDegrees = 0.0f, int layer = 0) {
        engine::GameObject* wall = Make("Wall");
        wall->SetLayer(layer);
        wall->GetTransform()->SetPosition(at);
        wall->GetTransform()->SetRotation(glm::angleAxis(glm::radians(yawDegrees), Vector3(0, 1, 0)));
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
        return wall;
    }

    std::vector<engine::GameObject*> Crowd(int count, float spread) {
        // Seeding on each call makes equal arguments give equal places, which the replay test
        // relies on.
        engine::Random::Seed(11);
        std::vector<engine::GameObject*> ants;
        for (int i = 0; i < count; ++i) {
            const Vector3 at(engine::Random::Range(-spread, spread), 0.0f,
                             engine::Random::Range(-spread, spread));
            ants.push_back(Ant("Ant" + std::to_string(i), at));
        }
        return ants;
    }

    static Vector3 At(engine::GameObject* object) { return object->GetTransform()->Position(); }
};

TEST_F(AgentTest, ACrowdDroppedInOneHeapSpreadsUntilNoTwoOverlapAndStandsOnTheGround) {
    Ground();
    // The heap is a square of 2 by 2, an area of 4, while 150 discs of radius 0.25 cover about 29,
    // so the ants cannot fit and have to spread outwards.
    const std::vector<engine::GameObject*> ants = Crowd(150, 1.0f);
    // Centres at distance zero give no direction to push along, so this pair needs a way apart of
    // its own.
    ants[0]->GetTransform()->SetPosition(At(ants[1]));  // two in the very same spot as well
    StepPhysics(300);
    float worst = 0.0f;
    for (std::size_t i = 0; i < ants.size(); ++i) {
        EXPECT_NEAR(At(ants[i]).y, 0.0f, 1e-4f) << ants[i]->Name();
        for (std::size_t j = i + 1; j < ants.size(); ++j) {
            const Vector3 d = At(ants[i]) - At(ants[j]);
            // Two ants touch at 0.5 between centres, twice the radius. Centres 0.49 apart give a
            // depth of 0.01, while a gap gives a negative number and leaves worst alone. Height is
            // ignored because the ants stand on one plane.
            worst = std::max(worst, 0.5f - std::sqrt(d.x * d.x + d.z * d.z));
        }
    }
    EXPECT_LT(worst, 0.02f) << "the deepest overlap left, metres";
}

struct WallCase {
    const char* what;
    float speed;       // metres per second, straight at the wall
    float thickness;   // of the wall
    float yawDegrees;  // the wall turned about the up axis
};

// At 500 units per second a step covers 10, so an ant starting at x = 0 would end at x = 10, past
// the wall at 5, without touching it at either end of the step. Looking at end positions alone
// cannot pass this case.
TEST_F(AgentTest, AnAgentNeverCrossesAWallAtAnySpeed) {
    const WallCase cases[] = {
        {"walking", 6.0f, 0.4f, 0.0f},        {"running fast", 30.0f, 0.4f, 0.0f},
        {"a thin fence", 60.0f, 0.05f, 0.0f}, {"a turned fence", 40.0f, 0.1f, 30.0f},
        {"hurled", 500.0f, 0.2f, 0.0f},
    };
    Ground();
    for (const WallCase& c : cases) {
        // Long enough that sliding along it never reaches its end.
        engine::GameObject* wall = Wall({5, 0.5f, 0}, {c.thickness, 1, 300}, c.yawDegrees);
        engine::GameObject* ant = Ant("Ant", {0, 0, 0});
        ant->AddComponent<Walker>()->velocity = {c.speed, 0, 0};
        // Starts below any place the ant reaches, so the first step always replaces it.
        float farthest = -100.0f;
        for (int step = 0; step < 100; ++step) {
            StepPhysics(1);
            // The near face of the wall along the ant's line (z stays about 0).
            const Vector3 p = At(ant);
            // The turned wall's middle plane crosses the ant's line at 5 + z tan(yaw), and half
            // the thickness measured along x grows by 1 / cos(yaw). For the 0.1 fence at 30
            // degrees and z = 0 that puts the near face at 5 - 0.058 = 4.942.
            const float face = 5.0f + (p.z * std::tan(glm::radians(c.yawDegrees)));
            farthest =
                std::max(farthest, p.x - (face - c.thickness * 0.5f / std::cos(glm::radians(c.yawDegrees))));
        }
        EXPECT_LT(farthest, 1e-3f) << c.what << ": the ant's centre against the near face";
        runtime->Destroy(wall);
        runtime->Destroy(ant);
        // Gives the destruction a frame to take effect before the next case builds on the same
        // spot.
        StepPhysics(1);
    }
}

TEST_F(AgentTest, WalkingThroughATriggerGivesOneEnterAndOneLeaveOnBothSides) {
    Ground();
    engine::GameObject* area = Make("Area");
    area->GetTransform()->SetPosition({3, 0.5f, 0});
    auto* box = area->AddComponent<engine::BoxCollider>();
    box->SetSize({1, 1, 1});
    box->SetTrigger(true);
    auto* areaHeard = area->AddComponent<TriggerCount>();
    engine::GameObject* ant = Ant("Ant", {0, 0, 0});
    // The area spans x from 2.5 to 3.5, so an ant of radius 0.25 touches it from 2.25 to 3.75. At
    // 0.08 a step that is about 18 steps, well over the 5 stays asked for, and 150 steps carry it
    // far beyond.
    ant->AddComponent<Walker>()->velocity = {4, 0, 0};
    auto* antHeard = ant->AddComponent<TriggerCount>();
    StepPhysics(150);
    for (const TriggerCount* heard : {areaHeard, antHeard}) {
        EXPECT_EQ(heard->enters, 1);
        EXPECT_EQ(heard->exits, 1);
        EXPECT_GT(heard->stays, 5);
    }
}

struct QueryCase {
    const char* what;
    std::uint32_t mask;
    bool found;
};

TEST_F(AgentTest, QueriesFindAgentsOnTheirLayersAndSkipThemOnOthers) {
    Ground();
    engine::GameObject* ant = Ant("Ant", {2, 0, 0}, 9);
    StepPhysics(2);
    const QueryCase cases[] = {
        {"its own layer", 1u << 9, true},
        {"every layer", engine::Physics::kAllLayers, true},
        {"another layer", 1u << 8, false},
    };
    for (const QueryCase& c : cases) {
        engine::Collider* hits[4] = {};
        // The sphere's centre is about 0.51 from the ant's and the radii add up to 0.55, so they
        // overlap. Its lowest point is y = 0.05, clear of the ground, so even the mask of every
        // layer finds the ant alone.
        const int spheres = engine::Physics::OverlapSphere({2.5f, 0.35f, 0}, 0.3f, hits, 4, c.mask);
        // The count is checked first, so hits[0] is not followed when nothing was found.
        EXPECT_EQ(spheres == 1 && hits[0]->GetGameObject() == ant, c.found) << c.what << ": sphere";
        const int boxes = engine::Physics::OverlapBox({2, 0.3f, 0.4f}, {0.2f, 0.2f, 0.2f}, hits, 4, c.mask);
        EXPECT_EQ(boxes == 1 && hits[0]->GetGameObject() == ant, c.found) << c.what << ": box";
        engine::RaycastHit hit;
        // Layer 0, which holds the ground, is masked out. From x = -3 to the ant's near side at 2
        // - 0.25 = 1.75 the ray runs 4.75.
        const bool ray = engine::Physics::Raycast({-3, 0.25f, 0}, {1, 0, 0}, 20, hit, c.mask & ~1u);
        EXPECT_EQ(ray, c.found) << c.what << ": ray";
        if (ray) {
            EXPECT_EQ(hit.collider->GetGameObject(), ant);
            EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
            EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
        }
    }
    // Just out of reach.
    engine::Collider* hits[4] = {};
    // Moved 0.1 further, the centres are about 0.61 apart, more than the 0.55 the radii cover.
    EXPECT_EQ(engine::Physics::OverlapSphere({2.6f, 0.35f, 0}, 0.3f, hits, 4, 1u << 9), 0);
    // A ray finds the ant and the wall behind it, nearest first.
    Wall({4, 0.5f, 0}, {0.5f, 1, 3});
    StepPhysics(1);
    engine::RaycastHit all[4];
    ASSERT_EQ(engine::Physics::RaycastAll({-3, 0.25f, 0}, {1, 0, 0}, 20, all, 4), 2);
    EXPECT_EQ(all[0].collider->GetGameObject(), ant);
    EXPECT_EQ(all[1].collider->GetGameObject()->Name(), "Wall");
}

TEST_F(AgentTest, AnAgentThatIsDestroyedOrSwitchedOffLeavesTheGrid) {
    Ground();
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so the runtime has to come
        // in as an argument.
        void (*off)(engine::Runtime&, engine::GameObject*);
    };
    const Case cases[] = {
        {"destroyed", [](engine::Runtime& r, engine::GameObject* o) { r.Destroy(o); }},
        {"deactivated", [](engine::Runtime&, engine::GameObject* o) { o->SetActive(false); }},
        {"collider off",
         [](engine::Runtime&, engine::GameObject* o) {
             o->GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        engine::GameObject* ant = Ant("Ant", {0, 0, 0});
        // At 0.3 between centres the two overlap by 0.2, so the neighbour is being pushed when the
        // ant goes.
        engine::GameObject* neighbour = Ant("Neighbour", {0.3f, 0, 0});
        // Tested before the clean-up below, so that an ant its own case has destroyed is not
        // destroyed a second time.
        const engine::Ref<engine::GameObject> kept(ant);
        StepPhysics(2);
        engine::Collider* hits[4] = {};
        // The probe reaches a centre up to 0.1 + 0.25 = 0.35 away, more than the 0.3 the ants
        // start apart, so a count of 1 also shows they have moved apart.
        ASSERT_EQ(engine::Physics::OverlapSphere({0, 0.25f, 0}, 0.1f, hits, 4, 1u << 8), 1) << c.what;
        c.off(*runtime, ant);
        StepPhysics(1);
        EXPECT_EQ(engine::Physics::OverlapSphere({0, 0.25f, 0}, 0.1f, hits, 4, 1u << 8), 0) << c.what;
        // Nothing pushes the neighbour any more: it stays where it is.
        const Vector3 before = At(neighbour);
        StepPhysics(10);
        // The comparison is exact: even a tiny leftover push would show.
        EXPECT_EQ(At(neighbour), before) << c.what;
        runtime->Destroy(neighbour);
        if (kept) runtime->Destroy(kept.Get());
        StepPhysics(1);
    }
}

TEST_F(AgentTest, LayersThatPassThroughEachOtherAreNotPushedApartNorStopped) {
    engine::Physics::SetLayerCollision(8, 9, false);
    engine::Physics::SetLayerCollision(9, 10, false);
    Ground();
    engine::GameObject* follower = Ant("Follower", {0, 0, 0}, 8);
    engine::GameObject* lying = Ant("Lying", {0.1f, 0, 0}, 9);
    Wall({2, 0.5f, 0}, {0.4f, 1, 4}, 0.0f, 10);
    lying->AddComponent<Walker>()->velocity = {3, 0, 0};
    StepPhysics(100);
    // The two start 0.1 apart, deep in each other, so any push between them would shift the
    // follower from the exact origin.
    EXPECT_EQ(At(follower), Vector3(0, 0, 0));
    // Two seconds at 3 units per second lead to about x = 6, while a wall that held would stop it
    // before its near face at 1.8.
    EXPECT_GT(At(lying).x, 4.0f) << "walked through the wall on a layer it passes";
}

TEST_F(AgentTest, TheSameRunEndsInTheSameStateBitForBit) {
    auto run = [this] {
        // Each run gets a new runtime and world, so no state of the first can leak into the
        // second.
        runtime = std::make_unique<engine::Runtime>();
        engine::PhysicsWorld::Install(*runtime);
        Ground();
        Wall({2, 0.5f, 0}, {0.4f, 1, 3}, 20.0f);
        std::vector<engine::GameObject*> ants = Crowd(80, 1.5f);
        // The sideways speed cycles through -1, 0 and 1, which makes the ants cross and jostle on
        // their way to the turned wall.
        for (std::size_t i = 0; i < ants.size(); ++i)
            ants[i]->AddComponent<Walker>()->velocity = {3.0f, 0, static_cast<float>(i % 3) - 1.0f};
        StepPhysics(120);
        std::vector<std::uint32_t> bits;
        for (engine::GameObject* ant : ants) {
            const Vector3 p = At(ant);
            // Comparing the raw bits is stricter than comparing floats: 0 and -0 count as
            // different.
            for (int k = 0; k < 3; ++k) bits.push_back(engine::BitCast<std::uint32_t>(p[k]));
        }
        return bits;
    };
    const std::vector<std::uint32_t> first = run();
    EXPECT_EQ(run(), first);
}

}  // namespace
