// Scene load time: a generated scene of 2,000 objects with three components each, read, built,
// referenced and activated, against the same objects made in code and against parsing the JSON
// alone, so that the ratios say where the time goes.
// Run: build/release/bench/bench_content
#include "engine/content/ContentLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "engine/scenes/SceneManager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Keep this a multiple of 100: the builders make kObjects / 100 whole groups, while the counters
// report kObjects itself. With 2,050 they would still build 2,000 objects and the time per object
// would come out too low.
constexpr int kObjects = 2000;

class BenchMotor : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;
    float speed = 1.0f;
    engine::Vector3 direction{0.0f, 0.0f, 1.0f};
    int lane = 0;
};
// Gives the loader an event to bind to an operation by name. Nothing in the benchmarks raises
// OnHit, so only the binding is timed, not TakeDamage.
class BenchHealth : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;
    float maxHealth = 10.0f;
    engine::Color tint;
    engine::Event<int> OnHit;
    void TakeDamage(int amount) { maxHealth -= static_cast<float>(amount); }
};
class BenchTarget : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;
    std::string label;
    engine::Ref<engine::GameObject> target;
};

// These references are initialised before main runs, so the types are described by the time a
// benchmark loads a scene. The type and member strings are the ones SceneText writes; rename one
// here and the scene text must follow.
const engine::TypeInfo& BenchMotor::typeInfo = engine::Reflect<BenchMotor>("BenchMotor")
                                                   .Base<engine::Component>()
                                                   .Field("speed", &BenchMotor::speed)
                                                   .Field("direction", &BenchMotor::direction)
                                                   .Field("lane", &BenchMotor::lane);
const engine::TypeInfo& BenchHealth::typeInfo = engine::Reflect<BenchHealth>("BenchHealth")
                                                    .Base<engine::Component>()
                                                    .Field("maxHealth", &BenchHealth::maxHealth)
                                                    .Field("tint", &BenchHealth::tint)
                                                    .Hook("OnHit", &BenchHealth::OnHit)
                                                    .Operation("TakeDamage", &BenchHealth::TakeDamage);
const engine::TypeInfo& BenchTarget::typeInfo = engine::Reflect<BenchTarget>("BenchTarget")
                                                    .Base<engine::Component>()
                                                    .Field("label", &BenchTarget::label)
                                                    .Field("target", &BenchTarget::target);

// 2,000 objects: 20 groups of 100 children; every object refers to its group and binds its own hook.
std::string SceneText() {
    nlohmann::json roots = nlohmann::json::array();
    for (int g = 0; g < kObjects / 100; ++g) {
        nlohmann::json children = nlohmann::json::array();
        const std::string group = "Group" + std::to_string(g);
        // The group object counts as one of its hundred: 99 children and the group, times 20
        // groups, give the 2,000 objects.
        for (int i = 0; i < 100 - 1; ++i) {
            const std::string name = "Ant" + std::to_string(i);
            // nlohmann turns a braced list into an object when every item is a pair starting with
            // a string, and into an array otherwise. The extra braces round the OnHit binding
            // therefore make it an array of one object. Ant names repeat in every group, so the
            // target path starts with the group, as in "Group3/Ant7#BenchHealth".
            children.push_back(
                {{"name", name},
                 {"transform", {{"position", {i, 0, g}}, {"rotation", {0, i, 0}}}},
                 {"components",
                  {{{"type", "BenchMotor"}, {"speed", 2.5}, {"direction", {1, 0, 0}}, {"lane", i}},
                   {{"type", "BenchHealth"},
                    {"maxHealth", 20},
                    {"tint", "#FF8000"},
                    {"OnHit",
                     {{{"target", group + "/" + name + "#BenchHealth"}, {"operation", "TakeDamage"}}}}},
                   {{"type", "BenchTarget"}, {"label", name}, {"target", group}}}}});
        }
        // Groups give a label but no other field values, so the references, hooks and transforms
        // in the text come from the 1,980 children.
        roots.push_back({{"name", group},
                         {"components",
                          {{{"type", "BenchMotor"}},
                           {{"type", "BenchHealth"}},
                           {{"type", "BenchTarget"}, {"label", group}}}},
                         {"children", children}});
    }
    return nlohmann::json({{"objects", roots}}).dump();
}

// Owns a temporary content root for as long as it lives. The process id in its name keeps two runs
// at the same time from writing or deleting each other's scene.
class ContentFolder {
public:
    ContentFolder() {
        root_ =
            std::filesystem::temp_directory_path() / ("antswarm_bench_content_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "scenes");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything can load it.
        std::ofstream(root_ / "scenes" / "Bench.scene.json") << SceneText();
    }
    ~ContentFolder() { std::filesystem::remove_all(root_); }
    std::string Root() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

const ContentFolder& Folder() {
    // Made on the first call and kept until the program exits, so the scene is written once even
    // though the library may call a benchmark function several times to settle its iteration
    // count.
    static ContentFolder folder;
    return folder;
}

void LoadScene(benchmark::State& state) {
    engine::Runtime runtime;
    // Folder() is first needed here, ahead of the loop, which keeps generating and writing the
    // scene out of the measured time.
    engine::SceneManager& scenes = engine::SceneManager::Install(runtime, Folder().Root());
    for (auto _ : state) {
        engine::SceneLoadResult result = scenes.LoadScene("Bench");
        if (!result.Succeeded()) state.SkipWithError(result.errors.front().ToString().c_str());
    }
    state.counters["objects"] = kObjects;
    // kIsRate divides the object total by the measured time and kInvert takes the reciprocal,
    // leaving seconds per object. Ten loads in 0.2 s are 20,000 objects, 100,000 a second, shown
    // as 10 microseconds each.
    state.counters["time_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same objects and components made in code: the floor the loader is measured against.
void MakeInCode(benchmark::State& state) {
    engine::Runtime runtime;
    for (auto _ : state) {
        // The new scene becomes the active one before the old is unloaded, so the objects below
        // land in the new scene and scenes do not pile up over the iterations. The unload call is
        // part of the measured time.
        engine::Scene* old = runtime.ActiveScene();
        engine::Scene* scene = runtime.CreateScene("Code");
        runtime.SetActiveScene(scene);
        runtime.UnloadScene(old);
        // Lives until the end of the iteration, so its closing work comes after the last component
        // is added and its fields are set, and is timed too.
        engine::Runtime::AwakeBatch batch(runtime);
        for (int g = 0; g < kObjects / 100; ++g) {
            engine::GameObject* group = runtime.CreateGameObject("Group" + std::to_string(g));
            group->AddComponent<BenchMotor>();
            group->AddComponent<BenchHealth>();
            group->AddComponent<BenchTarget>();
            for (int i = 0; i < 100 - 1; ++i) {
                engine::GameObject* ant =
                    runtime.CreateGameObject("Ant" + std::to_string(i), group->GetTransform());
                ant->GetTransform()->SetLocalPosition(engine::Vector3(i, 0, g));
                ant->AddComponent<BenchMotor>()->speed = 2.5f;
                ant->AddComponent<BenchHealth>()->maxHealth = 20.0f;
                // The group pointer is at hand here, where the loader has to find the group from
                // its name in the text.
                ant->AddComponent<BenchTarget>()->target = group;
            }
        }
    }
    state.counters["objects"] = kObjects;
}

void ParseOnly(benchmark::State& state) {
    const std::string text = SceneText();
    // The text is built before the loop and parsed from memory, so no file reading is counted;
    // freeing each parsed tree is. DoNotOptimize keeps the compiler from dropping a result nobody
    // uses.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace

BENCHMARK(LoadScene)->Unit(benchmark::kMillisecond);
BENCHMARK(MakeInCode)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
