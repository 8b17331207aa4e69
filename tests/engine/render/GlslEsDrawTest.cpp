// The shaders as the browser and a phone compile them (GLSL ES 3.00 on an OpenGL ES 3.0 context)
// draw what the desktop's GLSL 3.30 core draws: a scene of every shading, pixel for pixel.
#include "engine/core/Runtime.h"
#include "engine/math/Rotations.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/AntRenderer.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GlslDialect;
using engine::Vector3;

// Ground with its variation, lit boxes (one see-through, with a blob shadow), ants in poses of
// their own with their shadows, and UI with a radial fill and text over it.
void BuildScene(engine::Runtime& runtime) {
    engine::GameObject* camera = runtime.CreateGameObject("Camera");
    camera->GetTransform()->SetPosition(Vector3(0, 4, -4));
    camera->GetTransform()->SetRotation(engine::Rotations::Euler(45, 0, 0));
    camera->AddComponent<engine::Camera>()->backgroundColor = Color(0.1f, 0.1f, 0.2f, 1);
    engine::GameObject* sun = runtime.CreateGameObject("Sun");
    sun->GetTransform()->SetRotation(engine::Rotations::Euler(60, 30, 0));
    auto* light = sun->AddComponent<engine::DirectionalLight>();
    light->color = Color(1, 0.95f, 0.9f);
    light->ambient = Color(0.35f, 0.35f, 0.4f);

    auto* ground = runtime.CreateGameObject("Ground")->AddComponent<engine::MeshRenderer>();
    ground->mesh = engine::PrimitiveType::Plane;
    ground->material.color = Color(0.35f, 0.6f, 0.25f);
    ground->material.groundVariation = 1.0f;
    ground->GetTransform()->SetLocalScale(Vector3(3, 1, 3));
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* box = runtime.CreateGameObject("Box");
        box->GetTransform()->SetPosition(Vector3(-1.2f + 2.4f * i, 0.5f, 1.0f));
        auto* mesh = box->AddComponent<engine::MeshRenderer>();
        mesh->mesh = engine::PrimitiveType::Box;
        mesh->material.color = Color(0.8f, 0.4f, 0.2f, i == 0 ? 1.0f : 0.5f);
        mesh->material.transparent = i == 1;
        box->AddComponent<engine::BlobShadow>();
    }
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* go = runtime.CreateGameObject("Ant");
        go->GetTransform()->SetPosition(Vector3(-1.0f + (i % 4) * 0.6f, 0.0f, -0.8f + (i / 4) * 0.6f));
        go->GetTransform()->SetRotation(engine::Rotations::Euler(0, i * 30.0f, 0));
        go->GetTransform()->SetLocalScale(Vector3(2.0f));
        auto* ant = go->AddComponent<engine::AntRenderer>();
        ant->color = Color(0.3f, 0.15f, 0.1f);
        ant->pose.runPhase = i * 0.5f;
        ant->pose.runAmount = (i % 3) / 2.0f;
        ant->pose.strike = i % 4 == 1 ? 1.0f : 0.0f;
        ant->pose.nibble = i % 4 == 2 ? 0.7f : 0.0f;
        ant->pose.hitFlash = i % 5 == 0 ? 0.5f : 0.0f;
        ant->pose.death = i == 11 ? 0.6f : 0.0f;
    }

    engine::UiSystem::Install(runtime);
    engine::GameObject* canvas = runtime.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* pie = runtime.CreateGameObject("Pie", canvas->GetTransform());
    pie->AddComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 300.0f});
    auto* image = pie->AddComponent<engine::Image>();
    image->color = Color(1, 1, 1, 0.8f);
    image->fillMethod = engine::Image::FillMethod::Radial360;
    image->SetFillAmount(0.6f);
    engine::GameObject* label = runtime.CreateGameObject("Label", canvas->GetTransform());
    auto* rect = label->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({0.0f, 600.0f});
    rect->SetSizeDelta({900.0f, 200.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Level <b>1</b> <color=#ff4040>42</color>";
    text->fontSize = 90.0f;
}

struct Frame {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// Draws the scene in an offscreen window of the given kind; empty with `why` when it cannot.
Frame Draw(bool openGlEs, std::string& why) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlWindowSettings settings;
    settings.openGlEs = openGlEs;
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(settings, why);
    if (!window) return {};
    std::unique_ptr<engine::GlRenderer> gl =
        engine::GlRenderer::Create(why, openGlEs ? GlslDialect::Es : GlslDialect::Desktop);
    if (!gl) return {};
    Frame frame;
    {
        engine::Runtime runtime;
        engine::RenderSystem& render = engine::RenderSystem::Install(runtime, std::move(gl));
        render.SetKeepFrames(true);
        BuildScene(runtime);
        for (int i = 0; i < 3; ++i) runtime.Step();
        frame = Frame{render.LastFrame(), render.LastFrameWidth(), render.LastFrameHeight()};
    }  // the GL objects go while the context still exists
    return frame;
}

TEST(GlslEsDrawTest, EsShadersDrawWhatTheDesktopShadersDraw) {
    std::string why;
    const Frame desktop = Draw(false, why);
    if (desktop.rgba.empty()) GTEST_SKIP() << why;
    const Frame es = Draw(true, why);
    ASSERT_FALSE(es.rgba.empty()) << "the ES context or its shaders failed: " << why;
    ASSERT_EQ(es.width, desktop.width);
    ASSERT_EQ(es.height, desktop.height);

    // Both are the same software rasteriser: only rounding may differ, by a step or two.
    int worst = 0;
    std::size_t off = 0;
    for (std::size_t i = 0; i < desktop.rgba.size(); i += 4) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(desktop.rgba[i + c] - es.rgba[i + c]));
        worst = std::max(worst, largest);
        off += largest > 2;
    }
    EXPECT_LE(off, desktop.rgba.size() / 4 / 1000)
        << "pixels that differ by more than 2; the worst by " << worst;

    // The scene has something of each kind in it, so a blank frame on both sides cannot pass.
    std::size_t distinct = 0;
    for (std::size_t i = 4; i < desktop.rgba.size(); i += 4)
        distinct += desktop.rgba[i] != desktop.rgba[i - 4] || desktop.rgba[i + 1] != desktop.rgba[i - 3];
    EXPECT_GT(distinct, desktop.rgba.size() / 4 / 10);
}

}  // namespace
