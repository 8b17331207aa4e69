#include "engine/render/RenderSystem.h"

#include "engine/platform/Screen.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/GlSceneFixture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

using testsupport::Pixel;

class RenderSystemTest : public testsupport::GlSceneFixture {
protected:
    void SetUp() override {
        GlSceneFixture::SetUp();
        if (!IsSkipped()) engine::UiSystem::Install(*runtime);
    }

    engine::MeshRenderer* MakeMesh(const std::string& name, engine::PrimitiveType type, Vector3 at,
                                   Color color) {
        engine::GameObject* go = Make(name);
        go->GetTransform()->SetPosition(at);
        auto* mesh = go->AddComponent<engine::MeshRenderer>();
        mesh->mesh = type;
        mesh->material.color = color;
        return mesh;
    }

    // A camera 10 m behind the origin at eye height, looking along +Z, lit in white from above behind it.
    void MakeScene() {
        engine::GameObject* eye = Make("Camera");
        eye->GetTransform()->SetPosition(Vector3(0, 1, -10));
        eye->AddComponent<engine::Camera>()->backgroundColor = Color(0, 0, 0, 1);
        engine::GameObject* sun = Make("Sun");
        sun->GetTransform()->SetRotation(engine::Rotations::Euler(45, 0, 0));  // shining down and ahead
        auto* light = sun->AddComponent<engine::DirectionalLight>();
        light->color = Color(1, 1, 1);
        light->ambient = Color(0.3f, 0.3f, 0.3f);
        engine::MeshRenderer* ground =
            MakeMesh("Ground", engine::PrimitiveType::Plane, Vector3(0), Color(0.5f, 0.5f, 0.5f));
        ground->GetTransform()->SetLocalScale(Vector3(4));
        MakeMesh("Right", engine::PrimitiveType::Box, Vector3(2.5f, 1, 0), Color(1, 0, 0));
        MakeMesh("Left", engine::PrimitiveType::Box, Vector3(-2.5f, 1, 0), Color(0, 0, 1));
    }

    // A 50-pixel bar along the top of the screen (100 units at the canvas's half scale).
    engine::Image* MakeTopBar(Color color) {
        engine::GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* bar = Make("Bar", canvas->GetTransform());
        auto* rect = bar->AddComponent<engine::RectTransform>();
        rect->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        rect->SetPivot(Vector2(0.5f, 1));
        rect->SetAnchoredPosition(Vector2(0));
        rect->SetSizeDelta(Vector2(0, 100));
        auto* image = bar->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }
};

TEST_F(RenderSystemTest, DrawsTheSceneLeftHandedWithTheUiOnTop) {
    MakeScene();
    MakeTopBar(Color(0, 1, 0));
    runtime->Step();
    ASSERT_EQ(render->LastFrameWidth(), 540);
    ASSERT_EQ(render->LastFrameHeight(), 960);

    struct Case {
        const char* what;
        int x, y;
        bool r, g, b;  // which channels are bright (above 150); the others are dark (below 60)
    } const cases[] = {
        {"the box at +X shows on the right", 460, 480, true, false, false},
        {"the box at -X shows on the left", 80, 480, false, false, true},
        {"between the boxes: background", 270, 600, false, false, false},
        {"the bar at the top", 270, 950, false, true, false},
        {"the bar at the top, left edge", 2, 935, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pixel p = At(c.x, c.y);
        const int channels[3] = {p.r, p.g, p.b};
        const bool bright[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k) {
            if (bright[k]) {
                EXPECT_GT(channels[k], 150) << "channel " << k;
            } else {
                EXPECT_LT(channels[k], 60) << "channel " << k;
            }
        }
    }
    // The ground is lit grey below the horizon, under the boxes, and the bar stops at 50 pixels.
    const Pixel ground = At(270, 150);
    EXPECT_GT(ground.r, 100);
    EXPECT_EQ(ground.r, ground.g);
    EXPECT_EQ(ground.g, ground.b);
    EXPECT_LT(At(270, 900).g, 60);

    // Written top row first: the bar is at the top of the image, the red box on its right.
    const std::string path = ::testing::TempDir() + "RenderSystemTest-scene.png";
    std::string error;
    ASSERT_TRUE(engine::PngWriter::Write(path, render->LastFrame(), 540, 960, error)) << error;
    int w = 0, h = 0, n = 0;
    stbi_uc* image = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_GT(image[(10 * 540 + 270) * 4 + 1], 150);           // row 10 from the top: the bar
    EXPECT_GT(image[((959 - 480) * 540 + 460) * 4 + 0], 150);  // the red box
    stbi_image_free(image);
    EXPECT_FALSE(engine::PngWriter::Write(path, {1, 2, 3}, 540, 960, error));
    EXPECT_FALSE(engine::PngWriter::Write("/nonexistent-dir/x.png", render->LastFrame(), 540, 960, error));
}

TEST_F(RenderSystemTest, BlendedMaterialsShowWhatIsBehindThem) {
    MakeScene();
    engine::MeshRenderer* glass =
        MakeMesh("Glass", engine::PrimitiveType::Box, Vector3(2.5f, 1, -3), Color(0, 1, 0, 0.5f));
    glass->GetTransform()->SetLocalScale(Vector3(3));
    glass->material.transparent = true;
    runtime->Step();
    // The red box through both faces of the half-clear green box: dimmed, not hidden, tinted.
    const Pixel p = At(460, 480);
    EXPECT_GT(p.r, 30);
    EXPECT_LT(p.r, 200);
    EXPECT_GT(p.g, 60);
}

// Blended things write no depth, so the nearer must be drawn last whatever kind it is: a clear
// blue box above a clear red marking, seen from above, shows mostly blue.
TEST_F(RenderSystemTest, BlendedThingsShowTheNearerOverTheFarther) {
    MakeTopDownScene(Vector3(0, 10, 0));
    engine::GameObject* marking = Make("Marking");
    marking->GetTransform()->SetPosition(Vector3(0, 0.01f, 0));
    auto* sprite = marking->AddComponent<engine::SpriteRenderer>();
    sprite->color = Color(1, 0, 0, 0.5f);
    sprite->size = engine::Vector2(4.0f);
    engine::MeshRenderer* glass = MakeMesh("Glass", engine::PrimitiveType::Box, Vector3(0, 3, 0), Color(0, 0, 1, 0.5f));
    glass->material.transparent = true;
    runtime->Step();
    const Pixel p = AtWorld(Vector3(0, 3.5f, 0));
    EXPECT_GT(p.b, p.r) << "r " << p.r << ", b " << p.b;
}

TEST_F(RenderSystemTest, WithoutACameraOnlyTheUiIsDrawn) {
    MakeMesh("Box", engine::PrimitiveType::Box, Vector3(0), Color(1, 0, 0));
    MakeTopBar(Color(0, 0, 1));
    runtime->Step();
    EXPECT_EQ(render->Stats().instances, 0u);
    EXPECT_EQ(render->Stats().uiQuads, 1u);
    EXPECT_GT(At(270, 950).b, 150);
    EXPECT_EQ(At(270, 480).r, 0);
}

TEST_F(RenderSystemTest, ImagesShowOnlyTheirFill) {
    struct Case {
        engine::Image::FillMethod method;
        int origin;
        int shownX, shownY, hiddenX, hiddenY;
    } const cases[] = {
        {engine::Image::FillMethod::Horizontal, 0, 100, 935, 440, 935},
        {engine::Image::FillMethod::Horizontal, 1, 440, 935, 100, 935},
        {engine::Image::FillMethod::Vertical, 0, 270, 915, 270, 955},
    };
    engine::Image* bar = MakeTopBar(Color(0, 1, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->SetFillAmount(0.5f);
        runtime->Step();
        EXPECT_GT(At(c.shownX, c.shownY).g, 150);
        EXPECT_LT(At(c.hiddenX, c.hiddenY).g, 60);
    }
}

TEST_F(RenderSystemTest, ClipsUiQuadsToTheirRects) {
    std::vector<engine::UiQuad> quads = {
        {engine::Rect{0, 0, 540, 960}, Color(1, 1, 1), true, engine::Rect{0, 0, 270, 960}},
        {engine::Rect{0, 0, 100, 100}, Color(1, 0, 0), false, {}},
    };
    engine::Renderer& gl = render->GetRenderer();
    gl.BeginFrame(540, 960);
    gl.DrawScene(engine::SceneView{}, {});
    gl.DrawUi(quads);
    gl.EndFrame();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gl.ReadPixels(px, w, h));
    const auto at = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * w + x) * 4 + 1]; };
    EXPECT_EQ(at(200, 500), 255);         // inside the clip
    EXPECT_EQ(at(400, 500), 0);           // outside it
    EXPECT_EQ(at(50, 50), 0);             // the later red quad is over the white one
    EXPECT_EQ(gl.Stats().drawCalls, 2u);  // a clip change splits the UI draw
    EXPECT_EQ(gl.Stats().uiQuads, 2u);
}

TEST_F(RenderSystemTest, CopiesOfOneMeshAndMaterialDrawInOneCall) {
    MakeScene();
    for (int i = 0; i < 100; ++i) {
        MakeMesh("Copy", engine::PrimitiveType::Box, Vector3(i % 10, 3, i / 10), Color(0, 1, 0));
    }
    runtime->Step();
    // Ground, red, blue, and the hundred green ones.
    EXPECT_EQ(render->Stats().drawCalls, 4u);
    EXPECT_EQ(render->Stats().instances, 103u);

    // The null backend counts the same, so headless runs can be measured alike.
    engine::NullRenderer null;
    null.BeginFrame(540, 960);
    std::vector<engine::DrawBatch> batches(1);
    batches[0].mesh = engine::Mesh::Primitive(engine::PrimitiveType::Box);
    batches[0].models.assign(100, engine::Matrix4(1.0f));
    null.DrawScene(engine::SceneView{}, batches);
    EXPECT_EQ(null.Stats().drawCalls, 1u);
    EXPECT_EQ(null.Stats().instances, 100u);
}

TEST(MeshTest, PrimitivesAreValidAndShared) {
    for (engine::PrimitiveType type :
         {engine::PrimitiveType::Box, engine::PrimitiveType::Plane, engine::PrimitiveType::Sphere}) {
        auto mesh = engine::Mesh::Primitive(type);
        EXPECT_TRUE(mesh->IsValid());
        EXPECT_FALSE(mesh->indices.empty());
        EXPECT_EQ(mesh, engine::Mesh::Primitive(type));
    }
    engine::Mesh broken = engine::Mesh::Box();
    broken.indices.push_back(9999);
    EXPECT_FALSE(broken.IsValid());
}

}  // namespace
