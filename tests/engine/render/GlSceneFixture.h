#pragma once

#include "engine/math/Rotations.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/support/RuntimeTest.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace testsupport {

struct Pixel {
    int r, g, b;
};

// A runtime drawing through the GL renderer into an offscreen 540 x 960 window, keeping every
// frame, with helpers to build a small scene and to read the pixel where a world point shows.
class GlSceneFixture : public RuntimeTest {
protected:
    std::unique_ptr<engine::SdlWindow> window;
    engine::RenderSystem* render = nullptr;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = engine::SdlWindow::Open(engine::SdlWindowSettings{}, error);
        if (!window) GTEST_SKIP() << error;
        std::unique_ptr<engine::GlRenderer> gl = engine::GlRenderer::Create(error);
        ASSERT_TRUE(gl) << error;
        render = &engine::RenderSystem::Install(*runtime, std::move(gl));
        render->SetKeepFrames(true);
    }
    void TearDown() override {
        runtime = nullptr;  // the GL objects go while the context still exists
        window = nullptr;
    }

    // A camera at `eye` looking straight down, white sunlight from above and a grey ground.
    void MakeTopDownScene(const engine::Vector3& eye) {
        engine::GameObject* go = Make("Camera");
        go->GetTransform()->SetPosition(eye);
        go->GetTransform()->SetRotation(engine::Rotations::Euler(90, 0, 0));
        camera = go->AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color(0, 0, 0, 1);
        camera->nearClip = 0.05f;
        engine::GameObject* sun = Make("Sun");
        sun->GetTransform()->SetRotation(engine::Rotations::Euler(90, 0, 0));
        auto* light = sun->AddComponent<engine::DirectionalLight>();
        light->color = engine::Color(1, 1, 1);
        light->ambient = engine::Color(0.4f, 0.4f, 0.4f);
        auto* ground = Make("Ground")->AddComponent<engine::MeshRenderer>();
        ground->mesh = engine::PrimitiveType::Plane;
        ground->material.color = engine::Color(0.5f, 0.5f, 0.5f);
    }

    // Where a world point shows in the last frame, in pixels from the bottom-left corner.
    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        const float w = static_cast<float>(render->LastFrameWidth());
        const float h = static_cast<float>(render->LastFrameHeight());
        const engine::Vector4 clip =
            camera->ProjectionMatrix(w / h) * camera->ViewMatrix() * engine::Vector4(world, 1.0f);
        return {(clip.x / clip.w * 0.5f + 0.5f) * w, (clip.y / clip.w * 0.5f + 0.5f) * h};
    }

    Pixel At(int x, int y) const {
        const auto& px = render->LastFrame();
        const std::size_t i = (static_cast<std::size_t>(y) * render->LastFrameWidth() + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    Pixel AtWorld(const engine::Vector3& world) const {
        const engine::Vector2 p = ScreenOf(world);
        return At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

}  // namespace testsupport
