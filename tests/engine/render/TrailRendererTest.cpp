/*
 * Runs a trail behind an object that moves along +Z and checks the mesh it builds: its length, its
 * shape, how it is drawn and when it goes away. The fixture puts a mover and a trail on one
 * object; stepping the runtime moves the object and rebuilds the trail, and the tests then read
 * the current mesh. That mesh is null while there is nothing to show, so a test has to check it or
 * step far enough before using it.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/render/SceneBatchCollector.h"
#include "tests/support/RuntimeTest.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace {

using engine::TrailRenderer;
using engine::Vector3;

// Moves its object along +Z at `speed` metres per second, every frame.
class Mover : public engine::Component {
public:
    float speed = 2.0f;
    // Scaling by the frame's time makes the distance depend on the seconds stepped and not on the
    // number of frames: two metres per second for 1.5 seconds gives three metres.
    void Update() override { GetTransform()->Translate(Vector3(0, 0, speed * engine::Time::DeltaTime())); }
};

// Starts inverted, so the first position replaces both ends. For a mesh without positions minZ
// stays above maxZ.
struct Extent {
    float minZ = std::numeric_limits<float>::max();
    float maxZ = std::numeric_limits<float>::lowest();
};

Extent ExtentOf(const engine::Mesh& mesh) {
    Extent e;
    for (const Vector3& p : mesh.positions) {
        e.minZ = std::min(e.minZ, p.z);
        e.maxZ = std::max(e.maxZ, p.z);
    }
    return e;
}

class TrailRendererTest : public testsupport::RuntimeTest {
protected:
    TrailRenderer* trail = nullptr;
    Mover* mover = nullptr;

    // With a time of 1 second and the mover's default 2 metres per second, a full trail is about 2
    // metres long.
    void SetUp() override {
        engine::GameObject* go = Make("Runner");
        mover = go->AddComponent<Mover>();
        trail = go->AddComponent<TrailRenderer>();
        trail->time = 1.0f;
        trail->width = 0.3f;
    }
};

TEST_F(TrailRendererTest, ReachesBackAsFarAsTheObjectWentInItsTime) {
    // The expected lengths are speed times time: 2, 1 and 2 metres. The first and third agree
    // although both inputs differ.
    struct Case {
        float time, speed;
    } const cases[] = {{1.0f, 2.0f}, {0.5f, 2.0f}, {2.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        trail->time = c.time;
        mover->speed = c.speed;
        // The object and trail carry over between cases, so the points of the previous speed have
        // to go first. Three seconds then exceed the longest time, 2, and the trail is at full
        // length when measured.
        trail->Clear();
        runtime->StepSeconds(3.0);
        ASSERT_TRUE(trail->CurrentMesh());
        const engine::Mesh& mesh = *trail->CurrentMesh();
        EXPECT_TRUE(mesh.IsValid());
        const Extent e = ExtentOf(mesh);
        const float head = trail->GetTransform()->Position().z;
        EXPECT_NEAR(e.maxZ, head, 1e-4f);
        EXPECT_NEAR(e.maxZ - e.minZ, c.speed * c.time, 0.04f);
        // Kept points are spaced by the minimum distance, not one a frame.
        EXPECT_LE(trail->PointCount(),
                  static_cast<std::size_t>(c.speed * c.time / trail->minVertexDistance) + 2);
    }
}

TEST_F(TrailRendererTest, TheStripLiesFlatFacingUpAndFadesToItsTail) {
    runtime->StepSeconds(2.0);
    ASSERT_TRUE(trail->CurrentMesh());
    const engine::Mesh& mesh = *trail->CurrentMesh();
    float tailU = 1.0f, headU = 0.0f;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        EXPECT_NEAR(std::abs(mesh.positions[i].x), 0.15f, 1e-5f);  // half the width either side
        EXPECT_EQ(mesh.normals[i], Vector3(0, 1, 0));
        // Only vertices at the far end count towards tailU, and the smallest of their values is
        // kept. Starting from 1 makes the check below fail if no vertex qualifies.
        if (mesh.positions[i].z < ExtentOf(mesh).minZ + 1e-4f) tailU = std::min(tailU, mesh.uvs[i].x);
        headU = std::max(headU, mesh.uvs[i].x);
    }
    EXPECT_NEAR(tailU, 0.0f, 0.02f);
    EXPECT_FLOAT_EQ(headU, 1.0f);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vector3& a = mesh.positions[mesh.indices[t]];
        const Vector3& b = mesh.positions[mesh.indices[t + 1]];
        const Vector3& c = mesh.positions[mesh.indices[t + 2]];
        // The winding decides which side is the front. For a at the origin, b at +X and c at +Z,
        // the product of c - a and b - a is (0, 1, 0), so that order faces up; swapping b and c
        // would turn it down.
        EXPECT_GT(glm::cross(c - a, b - a).y, 0.0f) << "triangle " << t / 3 << " faces up";
    }
    // Drawn as one unlit blended copy, in its colour, fading along uv.x.
    trail->color = engine::Color(0, 1, 0, 1);
    const std::vector<engine::DrawBatch> batches = engine::SceneBatchCollector::Collect(*runtime);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].mesh, trail->CurrentMesh());
    EXPECT_EQ(batches[0].shading, engine::BatchShading::Unlit);
    EXPECT_TRUE(batches[0].material.transparent);
    ASSERT_EQ(batches[0].params.size(), 1u);
    EXPECT_EQ(batches[0].params[0].a, engine::Vector4(0, 1, 0, 1));
    EXPECT_EQ(batches[0].params[0].b.x, 1.0f);
}

TEST_F(TrailRendererTest, ClearAndReEnablingStartAfreshAndAStillObjectLeavesNone) {
    runtime->StepSeconds(1.5);
    ASSERT_TRUE(trail->CurrentMesh());
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0u);
    EXPECT_FALSE(trail->CurrentMesh());

    // Moved far away after a clear: no streak back to where it was.
    trail->GetTransform()->SetPosition(Vector3(0, 0, 100));
    // The object starts again at 100 and only moves forward, so a point below 99 could only come
    // from the path before the clear.
    runtime->StepSeconds(0.25);
    EXPECT_GT(ExtentOf(*trail->CurrentMesh()).minZ, 99.0f);

    // The same after being switched off and on again.
    trail->SetEnabled(false);
    // The jump happens while the trail is off. After a quarter second at 2 metres per second the
    // head is near -99.5, so a largest z above -99 would mean that old points were kept.
    trail->GetTransform()->SetPosition(Vector3(0, 0, -100));
    trail->SetEnabled(true);
    runtime->StepSeconds(0.25);
    EXPECT_LT(ExtentOf(*trail->CurrentMesh()).maxZ, -99.0f);

    // Standing still, the trail shrinks to nothing within its time.
    mover->speed = 0.0f;
    // Slightly longer than the trail's time of 1 second, so even the newest point laid while
    // moving has expired.
    runtime->StepSeconds(1.1);
    EXPECT_FALSE(trail->CurrentMesh());
    EXPECT_TRUE(engine::SceneBatchCollector::Collect(*runtime).empty());
}

TEST_F(TrailRendererTest, ANewMeshEveryFrameWhileItMoves) {
    runtime->StepFrames(5);
    std::shared_ptr<const engine::Mesh> before = trail->CurrentMesh();
    ASSERT_TRUE(before);
    // The id is copied as a number because the mesh is about to be released, and the address of a
    // new mesh could be the same as the old one.
    const std::uint64_t id = before->Id();
    std::weak_ptr<const engine::Mesh> watch = before;
    // The test's own reference has to go before the step, or it would keep the mesh alive and the
    // weak pointer could never expire.
    before = nullptr;
    runtime->Step();
    EXPECT_NE(trail->CurrentMesh()->Id(), id);
    EXPECT_TRUE(watch.expired()) << "the trail lets go of last frame's mesh";
}

}  // namespace
