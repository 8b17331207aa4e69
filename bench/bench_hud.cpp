// Cost of the UI work of one frame with the full HUD and 12 requirement rows kept over points of
// the world, against the same frame without them. Everything but the GPU: the rows following the
// camera, the UI layout pass, the draw list and the quads of every image and glyph (the null
// renderer counts them).
//
// Two HUDs: the old fixed one (three counts, the rows placed where their points fall), and the
// game's own: the follower count and five resources made by HudCounts, and the rows in panels
// that RequirementPanelsLayout scales with distance and lifts clear of each other. One count
// changes every frame, as while ants join, except in the "Still" case, where nothing changes.
// "allocs" counts the allocations of a frame in the steady state.
// Run: build/release/bench/bench_hud
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/items/InteractableAreaUI.h"
#include "game/ui/HudCounts.h"
#include "game/ui/RequirementPanelsLayout.h"
#include "kit/utilities/ui/IconTextUI.h"
#include "kit/utilities/ui/UIFollowWorld.h"
#include "values/ScriptableFloat.h"
#include "values/displays/ScriptableFloatUIText.h"

#include "bench/support/AllocationCount.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 12;

enum class Hud { None, Fixed, Game };

engine::RectTransform* Rect(engine::Runtime& runtime, const std::string& name, engine::Transform* parent,
                            engine::Vector2 at, engine::Vector2 size) {
    auto* rect = engine::RectTransform::Require(*runtime.CreateGameObject(name, parent));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

// A count as Hud/Count makes it: a backing, an icon and the amount.
ScriptableFloatUIText* MakeCount(engine::Runtime& runtime, engine::Transform* parent, engine::Vector2 at) {
    engine::RectTransform* counter = Rect(runtime, "Count", parent, at, {300, 120});
    counter->GetGameObject()->AddComponent<engine::Image>();
    engine::RectTransform* icon = Rect(runtime, "Icon", counter->GetTransform(), {-100, 0}, {100, 100});
    auto* iconImage = icon->GetGameObject()->AddComponent<engine::Image>();
    auto* amount = Rect(runtime, "Amount", counter->GetTransform(), {60, 0}, {180, 100})
                       ->GetGameObject()
                       ->AddComponent<engine::Text>();
    amount->fontSize = 76;
    auto* display = counter->GetGameObject()->AddComponent<ScriptableFloatUIText>();
    display->iconRT = icon;
    display->amountTXT = amount;
    display->IconImage = iconImage;
    display->isMainVisual = true;
    return display;
}

// A requirement row as Hud/RequirementRow makes it.
void MakeRow(engine::Runtime& runtime, engine::Transform* parent, int i) {
    engine::RectTransform* row = Rect(runtime, "Row", parent, {0, 0}, {300, 92});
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

struct Scene {
    engine::Runtime runtime;
    std::vector<std::unique_ptr<ScriptableFloat>> values;

    explicit Scene(Hud hud) {
        engine::UiSystem::Install(runtime);
        engine::RenderSystem::Install(runtime);
        engine::GameObject* eye = runtime.CreateGameObject("Camera");
        eye->GetTransform()->SetPosition({0, 7, -6});
        eye->GetTransform()->SetRotation(glm::quat(glm::radians(glm::vec3(48, 0, 0))));
        eye->AddComponent<engine::Camera>();
        if (hud == Hud::Fixed) BuildFixed();
        if (hud == Hud::Game) BuildGame();
        runtime.StepFrames(3);
    }

    ScriptableFloat* NewValue(int i) {
        auto value = std::make_unique<ScriptableFloat>();
        value->id = "BENCH_" + std::to_string(i);
        value->startValue = 120.0f * static_cast<float>(i);
        values.push_back(std::move(value));
        return values.back().get();
    }

    engine::Vector3 Spot(int i) const {
        return {-4.0f + static_cast<float>(i % 4) * 2.5f, 0, static_cast<float>(i / 4) * 3.0f};
    }

    void BuildFixed() {
        engine::GameObject* hud = runtime.CreateGameObject("HUD");
        hud->AddComponent<engine::Canvas>();
        for (int i = 0; i < 3; ++i) {
            ScriptableFloatUIText* display =
                MakeCount(runtime, hud->GetTransform(), {-330.0f + 330.0f * static_cast<float>(i), 700});
            display->scriptableFloat = NewValue(i);
            display->Initialization();
        }
        engine::GameObject* rows = runtime.CreateGameObject("Rows");
        rows->AddComponent<engine::Canvas>();
        for (int i = 0; i < kRows; ++i) {
            engine::GameObject* spot = runtime.CreateGameObject("Area");
            spot->GetTransform()->SetPosition(Spot(i));
            engine::RectTransform* anchor = Rect(runtime, "Anchor", rows->GetTransform(), {0, 0}, {260, 100});
            auto* follow = anchor->GetGameObject()->AddComponent<ZUtilities::UIFollowWorld>();
            follow->target = spot->GetTransform();
            follow->offset = {0, 1.4f, 0};
            MakeRow(runtime, anchor->GetTransform(), i);
        }
    }

    void BuildGame() {
        engine::GameObject* prototypes = runtime.CreateGameObject("Prototypes");
        prototypes->SetActive(false);
        ScriptableFloatUIText* countTemplate = MakeCount(runtime, prototypes->GetTransform(), {0, 0});

        engine::GameObject* hud = runtime.CreateGameObject("HUD");
        hud->AddComponent<engine::Canvas>();
        hud->AddComponent<RequirementPanelsLayout>();
        engine::RectTransform* bar = Rect(runtime, "Bar", hud->GetTransform(), {0, 700}, {1020, 120});
        auto* counts = hud->AddComponent<HudCounts>();
        counts->findLevelResources = false;
        counts->followers = NewValue(0);
        for (int i = 1; i < 6; ++i) counts->resources.emplace_back(NewValue(i));
        counts->slotTemplate = countTemplate;
        counts->bar = bar;

        // Each panel as Hud/RequirementPanel makes it: a canvas over an area, an anchor kept over
        // it and the rows, one a panel here.
        for (int i = 0; i < kRows; ++i) {
            engine::GameObject* area = runtime.CreateGameObject("Area");
            area->GetTransform()->SetPosition(Spot(i));
            engine::GameObject* panel = runtime.CreateGameObject("RequirementPanel", area->GetTransform());
            panel->AddComponent<engine::Canvas>();
            engine::RectTransform* anchor =
                Rect(runtime, "Anchor", panel->GetTransform(), {0, 0}, {260, 200});
            engine::RectTransform* rows = Rect(runtime, "Rows", anchor->GetTransform(), {0, 0}, {0, 0});
            rows->SetAnchors({0, 0}, {1, 1});
            rows->GetGameObject()->AddComponent<engine::CanvasGroup>();

            auto* follow = anchor->GetGameObject()->AddComponent<ZUtilities::UIFollowWorld>();
            follow->target = area->GetTransform();
            follow->offset = {0, 1.4f, 0};
            follow->content = rows->GetTransform();
            panel->AddComponent<InteractableAreaUI>()->panelUI = rows->GetTransform();
            MakeRow(runtime, rows->GetTransform(), i);
        }
    }
};

void Frame(benchmark::State& state, Hud hud, bool counting = true) {
    Scene scene(hud);
    float gained = 0.0f;
    std::size_t allocated = 0;
    for (auto _ : state) {
        if (counting && !scene.values.empty()) scene.values[0]->Add(1.0f, false);
        const std::size_t before = benchsupport::Allocations();
        scene.runtime.Step();
        allocated += benchsupport::Allocations() - before;
        gained += 1.0f;
    }
    benchmark::DoNotOptimize(gained);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

void FrameWithoutHud(benchmark::State& state) { Frame(state, Hud::None); }
void FrameWithThreeCountsAndTwelveLooseRows(benchmark::State& state) { Frame(state, Hud::Fixed); }
void FrameWithSixCountsAndTwelveArrangedRows(benchmark::State& state) { Frame(state, Hud::Game); }
void FrameWithSixStillCountsAndTwelveArrangedRows(benchmark::State& state) { Frame(state, Hud::Game, false); }

}  // namespace

BENCHMARK(FrameWithoutHud)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithThreeCountsAndTwelveLooseRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithSixCountsAndTwelveArrangedRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithSixStillCountsAndTwelveArrangedRows)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
