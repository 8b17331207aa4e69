// Cost of drawing the swarm: a ground, a camera, a light and N ants in varied poses, drawn by the GL
// renderer into the window (Mesa's llvmpipe on a machine without a GPU). A frame is the whole
// runtime step (collecting the batches, drawing, showing) until the GPU has finished it. Every ant
// of one colour is one instanced draw, so draw_calls must not grow with N.
// Run: xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_draw
//  or: SDL_VIDEODRIVER=offscreen build/release/bench/bench_draw
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotations.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/AntRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneBatchCollector.h"
#include "engine/render/SceneRenderables.h"
#include "engine/render/gl/GlRenderer.h"

#include "bench/support/AllocationCount.h"

#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// One window for the whole run: its GL context outlives every runtime drawn into it.
engine::SdlWindow* Window(std::string& error) {
    static std::unique_ptr<engine::SdlWindow> window = [&error] {
        // Without a display, draw offscreen rather than fail.
        if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::SdlWindowSettings settings;
        settings.vsync = false;  // measure the work, not the display's rate
        return engine::SdlWindow::Open(settings, error);
    }();
    return window.get();
}

// Frames run without physics steps of their own (a long fixed step), so only drawing is measured.
engine::RuntimeSettings Settings() {
    engine::RuntimeSettings s;
    s.fixedStepSeconds = 1e9f;
    return s;
}

// The game's view: a camera above and behind the swarm looking down at 45 degrees, as the levels have it.
void MakeStage(engine::Runtime& runtime) {
    engine::GameObject* eye = runtime.CreateGameObject("Camera");
    eye->GetTransform()->SetPosition(engine::Vector3(0, 9, -9));
    eye->GetTransform()->SetRotation(engine::Rotations::Euler(45, 0, 0));
    eye->AddComponent<engine::Camera>();
    engine::GameObject* sun = runtime.CreateGameObject("Sun");
    sun->GetTransform()->SetRotation(engine::Rotations::Euler(50, 30, 0));
    sun->AddComponent<engine::DirectionalLight>();
    engine::GameObject* ground = runtime.CreateGameObject("Ground");
    ground->GetTransform()->SetLocalScale(engine::Vector3(10, 1, 10));
    auto* mesh = ground->AddComponent<engine::MeshRenderer>();
    mesh->mesh = engine::PrimitiveType::Plane;
    mesh->material.color = engine::Color(0.55f, 0.75f, 0.3f);
}

// Stand-ins for what a follower ant carries besides its renderer (body, collider, motor, health,
// attacker, skinner, animator and the rest): components drawing has to look past.
template <int N>
class Behaviour : public engine::Component {};

template <int... N>
void AddBehaviours(engine::GameObject& ant, std::integer_sequence<int, N...>) {
    (ant.AddComponent<Behaviour<N>>(), ...);
}

// `count` ants packed in a disc around the origin (a sunflower spiral, about half a metre apart),
// each facing its own way in a pose of its own: most running, some striking, nibbling or flashing.
// A `dressed` ant is built like the follower ant: a dozen components, the renderer among them, and
// four child objects for its body parts; a bare one has its renderer alone.
std::vector<engine::AntRenderer*> MakeSwarm(engine::Runtime& runtime, int count, bool dressed) {
    engine::Random::Seed(7);
    std::vector<engine::AntRenderer*> ants;
    ants.reserve(static_cast<std::size_t>(count));
    const float golden = 2.39996323f;
    for (int i = 0; i < count; ++i) {
        const float radius = 0.3f * std::sqrt(static_cast<float>(i));
        const float angle = golden * static_cast<float>(i);
        engine::GameObject* go = runtime.CreateGameObject("Ant");
        go->GetTransform()->SetPosition(
            engine::Vector3(radius * std::cos(angle), 0, radius * std::sin(angle)));
        go->GetTransform()->SetRotation(engine::Rotations::Euler(0, engine::Random::Range(0.0f, 360.0f), 0));
        if (dressed) AddBehaviours(*go, std::integer_sequence<int, 0, 1, 2, 3, 4>{});
        auto* ant = go->AddComponent<engine::AntRenderer>();
        if (dressed) {
            AddBehaviours(*go, std::integer_sequence<int, 5, 6, 7, 8>{});
            engine::Transform* body = runtime.CreateGameObject("Body", go->GetTransform())->GetTransform();
            for (const char* part : {"Legs", "Head", "Socket"}) runtime.CreateGameObject(part, body);
        }
        engine::AntPose& pose = ant->pose;
        pose.runPhase = engine::Random::Range(0.0f, 6.2831853f);
        pose.runAmount = engine::Random::Range(0.3f, 1.0f);
        pose.strike = i % 11 == 0 ? engine::Random::Value() : 0.0f;
        pose.nibble = i % 13 == 0 ? engine::Random::Value() : 0.0f;
        pose.hitFlash = i % 17 == 0 ? engine::Random::Value() : 0.0f;
        pose.death = i % 97 == 0 ? 1.0f : 0.0f;
        ants.push_back(ant);
    }
    return ants;
}

void DrawSwarm(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string error;
    engine::SdlWindow* window = Window(error);
    if (window == nullptr) return state.SkipWithError(("no window: " + error).c_str());
    std::unique_ptr<engine::GlRenderer> gl = engine::GlRenderer::Create(error);
    if (!gl) return state.SkipWithError(error.c_str());

    auto runtime = std::make_unique<engine::Runtime>(Settings());
    engine::RenderSystem& render = engine::RenderSystem::Install(*runtime, std::move(gl));
    // Shown, and finished: llvmpipe draws on threads of its own, so the frame ends when the GPU does.
    render.SetPresent([window] {
        window->Swap();
        glFinish();
    });
    MakeStage(*runtime);
    const std::vector<engine::AntRenderer*> ants = MakeSwarm(*runtime, count, true);
    runtime->StepFrames(3);  // starts, and the meshes go to the GPU

    double seconds = 0.0;
    for (auto _ : state) {
        // What the animation controllers would do: move every ant on through its stride.
        for (engine::AntRenderer* ant : ants) ant->pose.runPhase += 0.15f;
        const auto start = std::chrono::steady_clock::now();
        runtime->Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ants"] = count;
    state.counters["draw_calls"] = static_cast<double>(render.Stats().drawCalls);
    state.counters["instances"] = static_cast<double>(render.Stats().instances);
    state.counters["frame_ms"] = seconds / frames * 1e3;
    if (count > 0) state.counters["us_per_ant"] = seconds / frames / count * 1e6;
    runtime = nullptr;  // the GL objects go while the context is current
}

BENCHMARK(DrawSwarm)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side of a frame alone: finding what the scene draws and batching it, with no window, as
// the render system does it (what it found and its batches kept from frame to frame: kept:1), or
// with the scene walked anew every frame (kept:0), for bare and dressed ants.
void CollectSwarm(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto runtime = std::make_unique<engine::Runtime>(Settings());
    MakeStage(*runtime);
    MakeSwarm(*runtime, count, state.range(1) != 0);
    runtime->StepFrames(3);
    std::size_t instances = 0;
    engine::SceneRenderables scene;
    std::vector<engine::DrawBatch> batches;
    const std::size_t allocationsBefore = benchsupport::Allocations();
    const bool kept = state.range(2) != 0;
    for (auto _ : state) {
        if (kept) {
            scene.Update(*runtime);
            engine::SceneBatchCollector::Collect(scene, batches);
        } else {
            engine::SceneBatchCollector::Collect(engine::SceneRenderables::Find(*runtime), batches);
        }
        instances = 0;
        for (const engine::DrawBatch& batch : batches) instances += batch.models.size();
        benchmark::DoNotOptimize(instances);
    }
    state.counters["ants"] = count;
    state.counters["instances"] = static_cast<double>(instances);
    // The first frame fills the kept lists and batches; a steady frame after it should add none.
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::Allocations() - allocationsBefore) /
        static_cast<double>(state.iterations());
}

BENCHMARK(CollectSwarm)
    ->ArgNames({"ants", "dressed", "kept"})
    ->ArgsProduct({{1000, 10000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
