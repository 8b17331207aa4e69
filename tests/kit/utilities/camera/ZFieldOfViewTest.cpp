/*
 * Runs a ZFieldOfView component inside a test runtime and checks the mesh it builds: a flat fan
 * whose vertex 0 is the apex and whose vertex i + 1 is the end of ray i. The fixture installs a
 * physics world, its helpers build the fan and a wall, and a test sets the fan's public fields
 * before it calls Step. The mesh is rebuilt during that Step, so the effect of a changed field is
 * read back after the next one.
 */
#include "kit/utilities/camera/ZFieldOfView.h"

#include "engine/math/Rotations.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/RuntimeTest.h"

#include <cmath>

namespace {

using engine::Vector3;
using ZUtilities::ZFieldOfView;

class ZFieldOfViewTest : public testsupport::RuntimeTest {
protected:
    // Built from the runtime that the base class already holds, so the world is in place before a
    // test body makes its first object.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*runtime);

    ZFieldOfView* MakeFan(const Vector3& position, float yawDegrees) {
        engine::GameObject* object = Make("Fan");
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetRotation(engine::Rotations::Euler(0.0f, yawDegrees, 0.0f));
        object->AddComponent<engine::MeshRenderer>();
        return object->AddComponent<ZFieldOfView>();
    }

    // A wall on `layer` straight ahead of the origin, its near face 3 away along +Z.
    void MakeWall(int layer) {
        engine::GameObject* wall = Make("Wall");
        wall->SetLayer(layer);
        // Centre 3.5 and depth 1 put the near face at 3.5 - 0.5 = 3. The width of 0.5 spans x from
        // -0.25 to 0.25, so a ray 45 degrees to the side, already at x = 3 when z is 3, misses the
        // wall.
        wall->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 3.5f));
        wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f, 2.0f, 1.0f));
    }

    // Call this after a Step, once a mesh exists to dereference. Take the reference again after
    // each further Step, because the fan then holds a new mesh.
    static const engine::Mesh& MeshOf(const ZFieldOfView* fan) { return *fan->FovMesh(); }
};

TEST_F(ZFieldOfViewTest, TwentyRaysMakeTwentyTwoVerticesAndTwentyTrianglesEveryFrame) {
    ZFieldOfView* fan = MakeFan(Vector3(0.0f), 0.0f);
    runtime->Step();
    ASSERT_NE(fan->FovMesh(), nullptr);
    const auto* renderer = fan->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->customMesh, fan->FovMesh());
    const engine::Mesh& mesh = MeshOf(fan);
    // 20 steps of 4.5 degrees span 90 degrees and need 21 ray ends; the apex makes 22. Each step
    // is one triangle, hence 60 indices.
    ASSERT_EQ(mesh.positions.size(), 22u);
    ASSERT_EQ(mesh.indices.size(), 60u);
    EXPECT_EQ(mesh.uvs, std::vector<engine::Vector2>(22, engine::Vector2(0.0f)));
    EXPECT_FLOAT_EQ(fan->AngleStep(), 4.5f);
    EXPECT_EQ(mesh.positions[0], Vector3(0.0f));
    for (std::size_t i = 1; i < mesh.positions.size(); ++i) {
        EXPECT_NEAR(glm::length(mesh.positions[i]), 10.0f, 1e-4f) << "nothing in the way of ray " << i - 1;
    }
    for (std::size_t t = 0; t < 20; ++t) EXPECT_EQ(mesh.indices[t * 3], 0u);
    for (const Vector3& normal : mesh.normals) EXPECT_NEAR(normal.y, 1.0f, 1e-4f) << "the fan faces up";

    // Holding the old mesh keeps its memory from being reused, so the pointer comparison below
    // can't match by accident.
    const std::shared_ptr<const engine::Mesh> first = fan->FovMesh();
    runtime->Step();
    EXPECT_NE(fan->FovMesh(), first) << "a drawn mesh is never changed: each frame makes a new one";
    EXPECT_EQ(renderer->customMesh, fan->FovMesh());
}

TEST_F(ZFieldOfViewTest, TheFanSpreadsAroundTheObjectsHeading) {
    struct Case {
        const char* name;
        float yaw;
    };
    const Case cases[] = {
        {"straight", 0.0f}, {"turned right", 90.0f}, {"turned left", -90.0f}, {"turned back", 180.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZFieldOfView* fan = MakeFan(Vector3(4.0f, 1.0f, -2.0f), c.yaw);
        fan->rays = 2;
        fan->fov = 90.0f;
        runtime->Step();
        const engine::Mesh& mesh = MeshOf(fan);
        // `rays` counts the gaps between ends: 2 gaps give ends at -45, 0 and 45 degrees, plus the
        // apex.
        ASSERT_EQ(mesh.positions.size(), 4u);
        // In the object's own space the fan always runs from 45 degrees left to 45 right of ahead.
        const float side = 10.0f * std::sqrt(0.5f);
        const Vector3 expected[] = {{-side, 0, side}, {0, 0, 10}, {side, 0, side}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(mesh.positions[i + 1].x, expected[i].x, 1e-3f) << "ray " << i;
            EXPECT_NEAR(mesh.positions[i + 1].y, expected[i].y, 1e-3f) << "ray " << i;
            EXPECT_NEAR(mesh.positions[i + 1].z, expected[i].z, 1e-3f) << "ray " << i;
        }
        runtime->Destroy(fan->GetGameObject());
        runtime->Step();
    }
}

TEST_F(ZFieldOfViewTest, RaysStopAtObstaclesOnTheDetectableLayersOnly) {
    MakeWall(4);
    ZFieldOfView* fan = MakeFan(Vector3(0.0f), 0.0f);
    fan->rays = 2;
    fan->fov = 90.0f;
    runtime->Step();  // the world learns of the wall in this frame's physics step
    EXPECT_NEAR(MeshOf(fan).positions[2].z, 10.0f, 1e-4f) << "no layers detectable by default";

    // `detectables` is a bit mask with one bit per layer, so bit 4 selects the wall's layer.
    fan->detectables = 1u << 4;
    runtime->Step();
    const engine::Mesh& mesh = MeshOf(fan);
    EXPECT_NEAR(mesh.positions[2].z, 3.0f, 1e-3f) << "the middle ray hits the wall";
    EXPECT_NEAR(glm::length(mesh.positions[1]), 10.0f, 1e-4f) << "the side rays pass it";
    EXPECT_NEAR(glm::length(mesh.positions[3]), 10.0f, 1e-4f);

    fan->detectables = 1u << 5;
    runtime->Step();
    EXPECT_NEAR(MeshOf(fan).positions[2].z, 10.0f, 1e-4f);
}

TEST_F(ZFieldOfViewTest, NeedsAtLeastOneRay) {
    ZFieldOfView* fan = MakeFan(Vector3(0.0f), 0.0f);
    fan->rays = 0;
    runtime->StepFrames(3);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u) << "said once, not every frame";
    // The mesh exists but is empty, so a reader of FovMesh still gets something to dereference
    // after the error.
    EXPECT_TRUE(MeshOf(fan).positions.empty());
}

TEST_F(ZFieldOfViewTest, AddsTheMeshRendererItNeeds) {
    engine::GameObject* object = Make("Bare");
    auto* fan = object->AddComponent<ZFieldOfView>();
    runtime->Step();
    const auto* renderer = object->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->customMesh, fan->FovMesh());
    EXPECT_EQ(MeshOf(fan).positions.size(), 22u);
}

}  // namespace
