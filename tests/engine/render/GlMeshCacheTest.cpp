/*
 * Feeds the scene pass lists of meshes frame by frame and watches how many it keeps cached, how
 * many it uploads and what it draws. Each mesh becomes a batch with a single identity matrix, so
 * draw calls and instances follow the number of meshes given. Idle time is counted in calls to
 * Draw, not in seconds, so the tests age a mesh by drawing frames without it.
 */
#include "engine/core/LogCapture.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlScenePass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using engine::DrawBatch;
using engine::GlScenePass;
using engine::Mesh;
using engine::Vector3;

// The scene pass on its own, in an offscreen window's context.
class GlMeshCacheTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::SdlWindow> window;
    // The pass is built on a reference to this cache, so the cache has to outlive it.
    std::unique_ptr<engine::GlTextureCache> textures = std::make_unique<engine::GlTextureCache>();
    std::unique_ptr<GlScenePass> pass;
    engine::RenderStats stats;

    void SetUp() override {
        // The final 0 keeps a driver already set in the environment. It has to come before the
        // window opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = engine::SdlWindow::Open(engine::SdlWindowSettings{}, error);
        if (!window) GTEST_SKIP() << error;
        pass = std::make_unique<GlScenePass>(*textures);
        ASSERT_TRUE(pass->Build(engine::BuildGlslDialect(), error)) << error;
    }
    // Order matters: the pass goes before the texture cache it refers to, and the window with its
    // GL context goes last.
    void TearDown() override {
        pass = nullptr;
        textures = nullptr;
        window = nullptr;
    }

    static std::shared_ptr<const Mesh> Triangle(float size) {
        return Mesh::Build({{0, 0, 0}, {size, 0, 0}, {0, size, 0}}, {}, {0, 2, 1});
    }
    void DrawFrame(std::vector<std::shared_ptr<const Mesh>> meshes) {
        std::vector<DrawBatch> batches;
        for (auto& mesh : meshes)
            batches.push_back(DrawBatch{std::move(mesh), {}, {engine::Matrix4(1.0f)}, {}, {}});
        // Cleared for each frame, so the tests read the counts of the last frame alone.
        stats = {};
        pass->Draw(engine::SceneView{}, batches, stats);
    }
};

TEST_F(GlMeshCacheTest, MeshesMadeEveryFrameDoNotPileUp) {
    const std::shared_ptr<const Mesh> kept = Triangle(1.0f);
    for (int frame = 0; frame < 500; ++frame) {
        // A mesh made for this frame alone, as a trail or a changing fan makes them.
        DrawFrame({kept, Triangle(0.5f + static_cast<float>(frame) * 0.001f)});
        ASSERT_EQ(stats.drawCalls, 2u);
        // Room for the kept mesh, this frame's own and one left over from before.
        ASSERT_LE(pass->CachedMeshCount(), 3u) << "frame " << frame;
    }
    // 500 short-lived meshes plus one upload of the kept mesh; uploading that one each frame would
    // give 1000.
    EXPECT_EQ(pass->UploadCount(), 501u) << "the mesh drawn every frame went up once";
}

TEST_F(GlMeshCacheTest, MeshesStillAliveLeaveOnceIdleAndComeBackWhenDrawn) {
    const std::shared_ptr<const Mesh> often = Triangle(1.0f);
    const std::shared_ptr<const Mesh> once = Triangle(2.0f);
    DrawFrame({often, once});
    EXPECT_EQ(pass->CachedMeshCount(), 2u);
    // Leaves the second mesh idle for exactly the limit, which must not free it yet; the one
    // further frame below does.
    for (std::uint64_t frame = 0; frame < GlScenePass::kIdleFramesBeforeFree; ++frame) DrawFrame({often});
    EXPECT_EQ(pass->CachedMeshCount(), 2u) << "not idle long enough yet";
    DrawFrame({often});
    EXPECT_EQ(pass->CachedMeshCount(), 1u);
    // Nothing drawn at all still counts as time passing.
    for (std::uint64_t frame = 0; frame <= GlScenePass::kIdleFramesBeforeFree; ++frame) DrawFrame({});
    EXPECT_EQ(pass->CachedMeshCount(), 0u);
    EXPECT_EQ(pass->UploadCount(), 2u);
    DrawFrame({once});
    EXPECT_EQ(stats.drawCalls, 1u);
    // The test still holds the mesh, but its cached copy was freed, so drawing it costs a third
    // upload.
    EXPECT_EQ(pass->UploadCount(), 3u);
}

TEST_F(GlMeshCacheTest, ABrokenMeshIsRefusedOnceAndNeverDrawn) {
    engine::LogCapture log;
    auto broken = std::make_shared<Mesh>(Mesh::Box());
    // Changed before the first draw, so the pass meets the mesh with an index far beyond the box's
    // vertices.
    broken->indices[5] = 4000;
    const std::shared_ptr<const Mesh> good = Triangle(1.0f);
    for (int frame = 0; frame < 10; ++frame) {
        DrawFrame({broken, good});
        EXPECT_EQ(stats.drawCalls, 1u);
        EXPECT_EQ(stats.instances, 1u);
    }
    // Ten frames but one error: the refusal is remembered rather than repeated each frame.
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
    EXPECT_TRUE(log.Contains("names vertex 4000"));
    EXPECT_EQ(pass->UploadCount(), 1u);
}

}  // namespace
