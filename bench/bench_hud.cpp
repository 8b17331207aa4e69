// Cost of the UI work of one frame with the full HUD (three counts with icons, one of them
// changing every frame) and 12 requirement rows kept over points of the world, against the same
// frame without them. Everything but the GPU: the rows following the camera, the UI layout pass,
// the draw list and the quads of every image and glyph (the null renderer counts them).
// Run: build/release/bench/bench_hud
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "kit/utilities/ui/IconTextUI.h"
#include "kit/utilities/ui/UIFollowWorld.h"
#include "values/ScriptableFloat.h"
#include "values/displays/ScriptableFloatUIText.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 12;

engine::RectTransform* Rect(engine::Runtime& runtime, const std::string& name, engine::Transform* parent,
                            engine::Vector2 at, engine::Vector2 size) {
    auto* rect = engine::RectTransform::Require(*runtime.CreateGameObject(name, parent));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

struct Scene {
    engine::Runtime runtime;
    std::vector<std::unique_ptr<ScriptableFloat>> values;

    explicit Scene(bool withHud) {
        engine::UiSystem::Install(runtime);
        engine::RenderSystem::Install(runtime);
        engine::GameObject* eye = runtime.CreateGameObject("Camera");
        eye->GetTransform()->SetPosition({0, 7, -6});
        eye->GetTransform()->SetRotation(glm::quat(glm::radians(glm::vec3(48, 0, 0))));
        eye->AddComponent<engine::Camera>();
        if (withHud) Build();
        runtime.StepFrames(3);
    }

    void Build() {
        engine::GameObject* hud = runtime.CreateGameObject("HUD");
        hud->AddComponent<engine::Canvas>();
        for (int i = 0; i < 3; ++i) {
            auto value = std::make_unique<ScriptableFloat>();
            value->id = "BENCH_" + std::to_string(i);
            value->startValue = 120.0f * static_cast<float>(i);
            engine::RectTransform* counter =
                Rect(runtime, "Counter", hud->GetTransform(), {-330.0f + 330.0f * static_cast<float>(i), 700},
                     {300, 120});
            counter->GetGameObject()->AddComponent<engine::Image>();
            engine::RectTransform* icon =
                Rect(runtime, "Icon", counter->GetTransform(), {-100, 0}, {100, 100});
            icon->GetGameObject()->AddComponent<engine::Image>();
            auto* amount = Rect(runtime, "Amount", counter->GetTransform(), {60, 0}, {180, 100})
                               ->GetGameObject()
                               ->AddComponent<engine::Text>();
            amount->fontSize = 76;
            auto* display = counter->GetGameObject()->AddComponent<ScriptableFloatUIText>();
            display->scriptableFloat = value.get();
            display->iconRT = icon;
            display->amountTXT = amount;
            display->isMainVisual = true;
            display->Initialization();
            values.push_back(std::move(value));
        }
        engine::GameObject* rows = runtime.CreateGameObject("Rows");
        rows->AddComponent<engine::Canvas>();
        for (int i = 0; i < kRows; ++i) {
            engine::GameObject* spot = runtime.CreateGameObject("Area");
            spot->GetTransform()->SetPosition(
                {-4.0f + static_cast<float>(i % 4) * 2.5f, 0, static_cast<float>(i / 4) * 3.0f});
            engine::RectTransform* anchor = Rect(runtime, "Anchor", rows->GetTransform(), {0, 0}, {260, 100});
            auto* follow = anchor->GetGameObject()->AddComponent<ZUtilities::UIFollowWorld>();
            follow->target = spot->GetTransform();
            follow->offset = {0, 1.4f, 0};
            engine::RectTransform* row = Rect(runtime, "Row", anchor->GetTransform(), {0, 0}, {250, 92});
            row->GetGameObject()->AddComponent<engine::Image>();
            auto* pair = row->GetGameObject()->AddComponent<ZUtilities::IconTextUI>();
            pair->icon = Rect(runtime, "Icon", row->GetTransform(), {-80, 0}, {76, 76})
                             ->GetGameObject()
                             ->AddComponent<engine::Image>();
            pair->text = Rect(runtime, "Amount", row->GetTransform(), {40, 0}, {150, 92})
                             ->GetGameObject()
                             ->AddComponent<engine::Text>();
            pair->Set(nullptr, std::to_string(i) + "/" + std::to_string(i + 3));
        }
    }
};

void Frame(benchmark::State& state, bool withHud) {
    Scene scene(withHud);
    float gained = 0.0f;
    for (auto _ : state) {
        // One count changes every frame, as while ants join: its label is laid out again.
        if (!scene.values.empty()) scene.values[0]->Add(1.0f, false);
        scene.runtime.Step();
        gained += 1.0f;
    }
    benchmark::DoNotOptimize(gained);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FrameWithoutHud(benchmark::State& state) { Frame(state, false); }
void FrameWithHudAndTwelveRows(benchmark::State& state) { Frame(state, true); }

}  // namespace

BENCHMARK(FrameWithoutHud)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithHudAndTwelveRows)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
