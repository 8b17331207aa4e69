/*
 * Checks how ants get from a pose to pixels, in three stages. The first test packs poses into the
 * two vectors the shader reads, and the next collects ten thousand ants into batches without a
 * GPU. The remaining tests render a real frame through the GL fixture and read pixels at known
 * points in the world. They set the pose on the component, step the runtime and look at the frame
 * this produced, so each reading belongs to the last step. Most comparisons are against open
 * ground or the ant at rest rather than fixed colours.
 */
#include "engine/render/AntMesh.h"
#include "engine/render/AntRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SceneBatchCollector.h"
#include "tests/engine/render/GlSceneFixture.h"

#include <cmath>

namespace {

using engine::AntPose;
using engine::Color;
using engine::Vector3;
using engine::Vector4;

constexpr float kPi = 3.14159265358979f;

TEST(AntPosePackingTest, PacksThePoseAsTheShaderReadsIt) {
    // The eight pose values are packed in their declared order, the first four into a and the last
    // four into b. Values that are not numbers become 0, except the scale, which becomes 1 so that
    // the ant stays visible.
    struct Case {
        const char* what;
        AntPose pose;
        Vector4 a, b;
    } const cases[] = {
        {"at rest", AntPose{}, {0, 0, 0, 0}, {0, 0, 1, 0}},
        {"every value in range",
         AntPose{1.5f, 0.5f, 0.25f, 0.75f, 0.1f, 0.2f, 1.2f, 0.3f},
         {1.5f, 0.5f, 0.25f, 0.75f},
         {0.1f, 0.2f, 1.2f, 0.3f}},
        {"amounts beyond 0..1 are clamped; scale may overshoot but not go below 0",
         AntPose{0, 3, -1, 2, 5, -2, -0.5f, 0},
         {0, 1, 0, 1},
         {1, 0, 0, 0}},
        {"a long run wraps its phase into one cycle",
         AntPose{2 * kPi * 1000 + 1.0f, 1, 0, 0, 0, 0, 1, 0},
         {1.0f, 1, 0, 0},
         {0, 0, 1, 0}},
        {"a phase run backwards wraps too",
         AntPose{-1.0f, 1, 0, 0, 0, 0, 1, 0},
         {2 * kPi - 1.0f, 1, 0, 0},
         {0, 0, 1, 0}},
        {"values that are not numbers rest",
         AntPose{NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN},
         {0, 0, 0, 0},
         {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::InstanceParams packed = engine::AntMesh::Pack(c.pose);
        for (int i = 0; i < 4; ++i) {
            // The looser tolerance is for the phase: near 2 pi x 1000 neighbouring floats lie
            // about 0.0005 apart, and that error survives the wrap to 1.0.
            EXPECT_NEAR(packed.a[i], c.a[i], 2e-3f) << "a[" << i << "]";
            EXPECT_NEAR(packed.b[i], c.b[i], 1e-6f) << "b[" << i << "]";
        }
    }
}

// A swarm of `count` ants on a grid around the origin, every one in a pose of its own.
std::vector<engine::AntRenderer*> MakeSwarm(engine::Runtime& runtime, int count, Color color) {
    std::vector<engine::AntRenderer*> ants;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = runtime.CreateGameObject("Ant");
        // Rows of 100 ants, 0.6 apart, starting at -30: ant 250 is in column 50 of row 2, at x = 0
        // and z = -28.8.
        go->GetTransform()->SetPosition(Vector3(static_cast<float>(i % 100) * 0.6f - 30.0f, 0.0f,
                                                static_cast<float>(i / 100) * 0.6f - 30.0f));
        auto* ant = go->AddComponent<engine::AntRenderer>();
        ant->color = color;
        ant->pose.runPhase = static_cast<float>(i) * 0.1f;
        // The remainders 7, 5, 3 and 4 differ so that the pose values do not change in step; a
        // pose given to the wrong ant would then show.
        ant->pose.runAmount = static_cast<float>(i % 7) / 6.0f;
        ant->pose.strike = (i % 5 == 0) ? 1.0f : 0.0f;
        ant->pose.hitFlash = static_cast<float>(i % 3) / 2.0f;
        ant->pose.scale = 0.8f + static_cast<float>(i % 4) * 0.1f;
        ants.push_back(ant);
    }
    return ants;
}

using AntBatchTest = testsupport::RuntimeTest;

TEST_F(AntBatchTest, TenThousandAntsAreOneBatchPerColourCarryingTheirPoses) {
    const std::vector<engine::AntRenderer*> ants = MakeSwarm(*runtime, 10000, Color(0.2f, 0.1f, 0.1f));
    // Two ways of not being drawn: a disabled component, and an inactive object whose component is
    // still enabled.
    ants[7]->SetEnabled(false);
    ants[8]->GetGameObject()->SetActive(false);
    runtime->Step();

    std::vector<engine::DrawBatch> batches = engine::SceneBatchCollector::Collect(*runtime);
    ASSERT_EQ(batches.size(), 1u);
    const engine::DrawBatch& batch = batches[0];
    EXPECT_EQ(batch.shading, engine::BatchShading::Ant);
    EXPECT_EQ(batch.mesh, engine::AntMesh::Shared());
    EXPECT_EQ(batch.material.color, Color(0.2f, 0.1f, 0.1f));
    ASSERT_EQ(batch.models.size(), 9998u);  // the disabled and the inactive ones are not drawn
    ASSERT_EQ(batch.params.size(), batch.models.size());
    // Copies keep their order, each with its own place and pose.
    for (std::size_t drawn : {std::size_t{0}, std::size_t{500}, std::size_t{9997}}) {
        // Ants 7 and 8 are missing from the batch, so from there on the index is two behind: copy
        // 500 is ant 502 and the last copy, 9997, is ant 9999.
        const std::size_t i = drawn < 7 ? drawn : drawn + 2;
        const engine::InstanceParams expected = engine::AntMesh::Pack(ants[i]->pose);
        EXPECT_EQ(batch.params[drawn].a, expected.a) << i;
        EXPECT_EQ(batch.params[drawn].b, expected.b) << i;
        EXPECT_EQ(batch.models[drawn], ants[i]->GetTransform()->LocalToWorldMatrix()) << i;
    }

    engine::NullRenderer null;
    null.BeginFrame(540, 960);
    null.DrawScene(engine::SceneView{}, batches);
    EXPECT_EQ(null.Stats().drawCalls, 1u);
    EXPECT_EQ(null.Stats().instances, 9998u);

    // Another colour is another batch; a see-through ant is blended.
    ants[0]->color = Color(1, 0, 0);
    ants[1]->color = Color(1, 0, 0, 0.5f);
    batches = engine::SceneBatchCollector::Collect(*runtime);
    // The two reds differ only in alpha and still cannot share a batch. They leave 9998 - 2 = 9996
    // ants in the old colour, and the batches follow the order in which their first ants come.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].models.size(), 1u);
    EXPECT_EQ(batches[1].models.size(), 1u);
    EXPECT_TRUE(batches[1].material.transparent);
    EXPECT_FALSE(batches[0].material.transparent);
    EXPECT_EQ(batches[2].models.size(), 9996u);
}

class AntDrawTest : public testsupport::GlSceneFixture {
protected:
    engine::AntRenderer* ant = nullptr;

    void SetUp() override {
        GlSceneFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before anything is built on the renderer.
        if (IsSkipped() || HasFatalFailure()) return;
        MakeTopDownScene(Vector3(0, 1.2f, 0.05f));
        ant = Make("Ant")->AddComponent<engine::AntRenderer>();
    }

    // Leaves the pose on the ant, so a later AtWorld reads this same frame until the next Draw.
    std::vector<std::uint8_t> Draw(const AntPose& pose) {
        ant->pose = pose;
        runtime->Step();
        return render->LastFrame();
    }
};

TEST_F(AntDrawTest, TheSwarmIsOneDrawCallOnTheGpuToo) {
    MakeSwarm(*runtime, 10000, Color(0.2f, 0.1f, 0.1f));
    runtime->Step();
    // The ground, the fixture's ant in the default colour, and the whole swarm in its own.
    EXPECT_EQ(render->Stats().drawCalls, 3u);
    // The swarm's 10000, the fixture's own ant and the ground make 10002.
    EXPECT_EQ(render->Stats().instances, 10002u);
}

TEST_F(AntDrawTest, TheAntIsDarkWhereItStandsAndItsHitFlashTurnsItWhite) {
    runtime->Step();
    const Vector3 thorax(0, 0.16f, 0.02f), abdomen(0, 0.2f, -0.15f), head(0, 0.18f, 0.15f);
    const Vector3 beside(0.35f, 0, 0);
    // A point just in front of the head: bare ground while the ant rests, covered by the head when
    // it strikes.
    const Vector3 aheadOfTheHead(0, 0.13f, 0.255f);
    // Taken from the first frame and kept as the reference for the poses below that should leave
    // nothing but ground.
    const testsupport::Pixel ground = AtWorld(beside);
    EXPECT_GT(ground.r, 150);
    for (const Vector3& p : {thorax, abdomen, head}) {
        const testsupport::Pixel at = AtWorld(p);
        EXPECT_LT(at.r, 80) << p.z;
        EXPECT_LT(at.g, 80) << p.z;
    }
    EXPECT_GT(AtWorld(aheadOfTheHead).r, 150);

    struct Case {
        const char* what;
        AntPose pose;
        Vector3 point;
        // At most one of these is set; with none set the red must lie strictly between 100 and
        // 200, as for half a flash.
        bool white, dark, ground;  // which one the pixel is
    } const cases[] = {
        {"a full hit flash is white", AntPose{0, 0, 0, 0, 1, 0, 1, 0}, thorax, true, false, false},
        {"half a flash is in between", AntPose{0, 0, 0, 0, 0.5f, 0, 1, 0}, abdomen, false, false, false},
        {"a strike thrusts the head forward", AntPose{0, 0, 1, 0, 0, 0, 1, 0}, aheadOfTheHead, false, true,
         false},
        {"sunk a metre into the ground it is gone", AntPose{0, 0, 0, 0, 0, 0, 1, 1}, thorax, false, false,
         true},
        {"at scale 0 it is gone", AntPose{0, 0, 0, 0, 0, 0, 0, 0}, abdomen, false, false, true},
        {"dead on its back it still lies there", AntPose{0, 0, 0, 0, 0, 1, 1, 0}, thorax, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draw(c.pose);
        const testsupport::Pixel p = AtWorld(c.point);
        if (c.white) {
            EXPECT_GT(p.r, 240);
            EXPECT_GT(p.g, 240);
            EXPECT_GT(p.b, 240);
        } else if (c.dark) {
            EXPECT_LT(p.r, 80);
        } else if (c.ground) {
            // Exactly the ground's colour: with the ant sunk or scaled to 0, its shadow must be
            // gone as well, or the pixel would be darker.
            EXPECT_EQ(p.r, ground.r);
            EXPECT_EQ(p.g, ground.g);
        } else {
            EXPECT_GT(p.r, 100);
            EXPECT_LT(p.r, 200);
        }
    }
}

TEST_F(AntDrawTest, EveryPartOfThePoseMovesTheAnt) {
    const std::vector<std::uint8_t> rest = Draw(AntPose{});
    // The first two phases, pi/2 and 3 pi/2, are half a cycle apart, at opposite ends of the legs'
    // swing. Each row otherwise changes one part of the resting pose, so a part the shader ignored
    // would fail under its own name.
    struct Case {
        const char* what;
        AntPose pose;
    } const cases[] = {
        {"legs mid-stride", AntPose{kPi / 2, 1, 0, 0, 0, 0, 1, 0}},
        {"legs at the other end of the stride", AntPose{3 * kPi / 2, 1, 0, 0, 0, 0, 1, 0}},
        {"nibbling", AntPose{0, 0, 0, 1, 0, 0, 1, 0}},
        {"striking", AntPose{0, 0, 1, 0, 0, 0, 1, 0}},
        {"dying", AntPose{0, 0, 0, 0, 0, 1, 1, 0}},
        {"popping up large", AntPose{0, 0, 0, 0, 0, 0, 1.3f, 0}},
        {"sinking a little", AntPose{0, 0, 0, 0, 0, 0, 1, 0.05f}},
    };
    std::vector<std::vector<std::uint8_t>> frames;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frames.push_back(Draw(c.pose));
        int changed = 0;
        // Four bytes make a pixel, and only the first, its red, is compared. That is enough to
        // count the pixels that changed.
        for (std::size_t i = 0; i < rest.size(); i += 4) changed += rest[i] != frames.back()[i] ? 1 : 0;
        EXPECT_GT(changed, 200) << "pixels that differ from the ant at rest";
    }
    // The two halves of the stride are different pictures: the tripods alternate.
    EXPECT_NE(frames[0], frames[1]);
    // Running without stride is standing.
    EXPECT_EQ(Draw(AntPose{kPi / 2, 0, 0, 0, 0, 0, 1, 0}), rest);
}

TEST_F(AntDrawTest, AnAntCastsASoftShadowBesideItThatGoesWithIt) {
    // The near point is beside the body but within the shadow; the far one, half a metre out, is
    // beyond it.
    const Vector3 nearBeside(0.14f, 0, -0.08f), farBeside(0.5f, 0, 0);
    Draw(AntPose{});
    const testsupport::Pixel open = AtWorld(farBeside);
    // Each call draws a new frame before reading it, so the pose passed last is the one that plain
    // AtWorld calls see.
    const auto shadeAt = [&](const AntPose& pose) {
        Draw(pose);
        return AtWorld(nearBeside).r;
    };
    EXPECT_LT(shadeAt(AntPose{}), open.r - 10);
    // Reads the frame the line above has just drawn, with the living ant in it, so it must stay
    // before the next shadeAt.
    EXPECT_EQ(AtWorld(farBeside).r, open.r);                      // soft: gone well before a metre out
    EXPECT_EQ(shadeAt(AntPose{0, 0, 0, 0, 0, 1, 1, 0}), open.r);  // the dead leave none
    EXPECT_EQ(shadeAt(AntPose{0, 0, 0, 0, 0, 0, 1, 1}), open.r);  // nor the sunk
}

}  // namespace
