/*
 * Checks the soft shadow blobs that lie on the ground beneath objects. The first tests work on
 * numbers alone: where the ground matrix puts a corner of the quad, how many copies the collector
 * batches, and what strength and footprint it passes in their params. The drawing test then puts a
 * box over lit ground and compares pixels near it with open ground while the box is moved, lifted
 * and destroyed.
 */
#include "engine/math/Rotations.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/SceneBatchCollector.h"
#include "tests/engine/render/GlSceneFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::BlobShadow;
using engine::Vector3;

using BlobShadowBatchTest = testsupport::RuntimeTest;

// Where the unit quad's corner (1, 0, 1) lands: the blob's reach across and along.
Vector3 Corner(const BlobShadow& shadow) {
    // One corner shows position, size and turn together: a wrong reach, a swapped axis or a turn
    // the wrong way each moves it.
    return Vector3(shadow.GroundMatrix() * engine::Vector4(1, 0, 1, 1));
}

TEST_F(BlobShadowBatchTest, TheBlobLiesOnTheGroundUnderItsObjectSizedByItsScaleAndTurnedWithIt) {
    // The reach is the radius times the scale across and along: at scale (2, 5, 3) a radius of 0.5
    // gives 1 and 1.5, and the height of 5 plays no part. Stretch lengthens only the z side, so
    // with stretch 2 the corner is (0.5, 0, 1), which a quarter turn about y carries to (1, 0,
    // -0.5).
    struct Case {
        const char* what;
        Vector3 position, euler, scale;
        float radius, stretch, groundHeight;
        Vector3 corner;
    } const cases[] = {
        {"round, at rest", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0.5f, 1, 0, {0.5f, 0, 0.5f}},
        {"lifted, still on the ground", {2, 1.5f, -3}, {0, 0, 0}, {1, 1, 1}, 0.5f, 1, 0, {2.5f, 0, -2.5f}},
        {"on a raised ground", {0, 1.5f, 0}, {0, 0, 0}, {1, 1, 1}, 0.5f, 1, 1, {0.5f, 1, 0.5f}},
        {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 5, 3}, 0.5f, 1, 0, {1, 0, 1.5f}},
        {"stretched along its heading", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0.5f, 2, 0, {0.5f, 0, 1}},
        {"turned a quarter", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, 0.5f, 2, 0, {1, 0, -0.5f}},
        {"tipped over: about as long as it is", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, 0.5f, 1, 0, {0.5f, 0, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* object = Make("Crumb");
        object->GetTransform()->SetPosition(c.position);
        object->GetTransform()->SetRotation(engine::Rotations::Euler(c.euler.x, c.euler.y, c.euler.z));
        object->GetTransform()->SetLocalScale(c.scale);
        auto* shadow = object->AddComponent<BlobShadow>();
        shadow->radius = c.radius;
        shadow->stretch = c.stretch;
        shadow->groundHeight = c.groundHeight;
        const Vector3 corner = Corner(*shadow);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(corner[i], c.corner[i], 1e-4f) << i;
        runtime->DestroyImmediate(object);
    }
}

TEST_F(BlobShadowBatchTest, EveryBlobIsOneBlendedBatchThatFadesAsItsObjectRises) {
    auto* low = Make("Seed")->AddComponent<BlobShadow>();
    auto* high = Make("Lifted")->AddComponent<BlobShadow>();
    auto* gone = Make("Gone")->AddComponent<BlobShadow>();
    auto* off = Make("Off")->AddComponent<BlobShadow>();
    high->GetTransform()->SetPosition(Vector3(0, 3, 0));  // three quarters of the way to none
    // High enough to have faded out completely, so it gives no copy at all instead of one with
    // strength 0.
    gone->GetTransform()->SetPosition(Vector3(0, 5, 0));
    off->SetEnabled(false);
    const std::vector<engine::DrawBatch> batches = engine::SceneBatchCollector::Collect(*runtime);
    ASSERT_EQ(batches.size(), 1u);
    const engine::DrawBatch& batch = batches[0];
    EXPECT_EQ(batch.shading, engine::BatchShading::Shadow);
    EXPECT_TRUE(batch.material.transparent);
    // Of the four blobs the disabled one and the fully faded one are missing, which leaves low and
    // high, in that order.
    ASSERT_EQ(batch.models.size(), 2u);
    EXPECT_NEAR(batch.params[0].a.x, low->darkness, 1e-6f);
    EXPECT_NEAR(batch.params[1].a.x, high->darkness * 0.25f, 1e-6f);
    // Zero switches the fading off; it must not be taken as a height to divide by.
    high->fadeHeight = 0.0f;  // kept whatever the height
    EXPECT_NEAR(high->Strength(), high->darkness, 1e-6f);
}

// A wall's shadow is its footprint, reaching the same distance beyond every side however long it is.
TEST_F(BlobShadowBatchTest, ABoxShadowIsItsFootprintWithASpreadBeyondIt) {
    engine::GameObject* wall = Make("Wall");
    wall->GetTransform()->SetPosition(Vector3(1, 0.5f, 2));
    wall->GetTransform()->SetRotation(engine::Rotations::Euler(0, 90, 0));
    wall->GetTransform()->SetLocalScale(Vector3(20, 1, 0.5f));
    auto* shadow = wall->AddComponent<BlobShadow>();
    // With a spread the shadow takes the box's shape: half the scale on each side, 10 and 0.25,
    // plus the same 0.4 on both. A radius multiplied by the scale would reach much too far along
    // the wall.
    shadow->spread = 0.4f;
    const Vector3 corner = Corner(*shadow);
    // Turned a quarter, its 20 m run along x lies along -z.
    EXPECT_NEAR(corner.x, 1 + 0.25f + 0.4f, 1e-4f);
    // The long side ends up at 2 - 10.4 = -8.4.
    EXPECT_NEAR(corner.z, 2 - 10 - 0.4f, 1e-4f);
    const std::vector<engine::DrawBatch> batches = engine::SceneBatchCollector::Collect(*runtime);
    ASSERT_EQ(batches.size(), 1u);
    const engine::Vector4 params = batches[0].params.at(0).a;
    EXPECT_NEAR(params.y, 0.4f, 1e-6f);
    // The half sizes are passed without the spread, which travels separately in y, so the shader
    // can tell the footprint from the soft edge around it.
    EXPECT_NEAR(params.z, 10.0f, 1e-4f) << "half the footprint across the object's own x";
    EXPECT_NEAR(params.w, 0.25f, 1e-4f);
}

class BlobShadowDrawTest : public testsupport::GlSceneFixture {
protected:
    engine::GameObject* box = nullptr;

    void SetUp() override {
        GlSceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        MakeTopDownScene(Vector3(0, 6, 0.05f));
        box = Make("Block");
        // Half its height of 0.5, so the box stands exactly on the ground.
        box->GetTransform()->SetPosition(Vector3(0, 0.25f, 0));
        box->GetTransform()->SetLocalScale(Vector3(0.5f));
        auto* renderer = box->AddComponent<engine::MeshRenderer>();
        renderer->material.color = engine::Color(0.9f, 0.2f, 0.2f);
        box->AddComponent<BlobShadow>()->radius = 2.0f;  // a metre: well beyond the box's sides
    }
    // Steps first, so the reading shows changes just made to the box; a plain AtWorld after it
    // reads the same frame.
    int Shade(const Vector3& at) {
        runtime->Step();
        return AtWorld(at).g;
    }
};

TEST_F(BlobShadowDrawTest, AnObjectsShadowShowsAroundItFollowsItAndGoesWithIt) {
    // The box's side is at 0.25 and the shadow ends at 1, so the first point is in the shadow and
    // the second is past it.
    const Vector3 beside(0.4f, 0, 0), far(1.5f, 0, 0);
    const int open = Shade(far);
    EXPECT_LT(Shade(beside), open - 15) << "dark beside the box";
    EXPECT_EQ(AtWorld(far).g, open) << "soft: gone within its radius";
    EXPECT_GT(AtWorld(Vector3(0, 0.5f, 0)).r, 150) << "the box stands over its shadow";

    // The first point is now 1.6 m from the box and out of the shadow's reach, while -0.8 lies 0.4
    // m from it, as beside did before.
    box->GetTransform()->SetPosition(Vector3(-1.2f, 0.25f, 0));
    EXPECT_EQ(Shade(beside), open) << "it moved away with the box";
    EXPECT_LT(AtWorld(Vector3(-0.8f, 0, 0)).g, open - 15);

    box->GetTransform()->SetPosition(Vector3(-1.2f, 8.0f, 0));
    EXPECT_EQ(Shade(Vector3(-0.8f, 0, 0)), open) << "lifted out of sight of the ground";

    // Back down first, so that the shadow would be there again; left at 8 m, the check after the
    // destruction would pass without proving anything.
    box->GetTransform()->SetPosition(Vector3(-1.2f, 0.25f, 0));
    runtime->DestroyImmediate(box);
    EXPECT_EQ(Shade(Vector3(-0.8f, 0, 0)), open) << "destroyed with the box";
}

}  // namespace
