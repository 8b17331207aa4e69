// Cost of one change of an observable value as the game makes it: ScriptableFloat::Add with two
// listeners (a display on OnChange, an area on OnChangeGeneric), written through to the stored
// settings in memory. Reports the time per Add.
// Run: build/release/bench/bench_values
#include "engine/core/Runtime.h"
#include "values/ScriptableFloat.h"

#include <benchmark/benchmark.h>

namespace {

class Display {
public:
    int shown = 0;
    void Refresh(bool hidden) {
        if (!hidden) ++shown;
    }
};

void AddWithTwoListeners(benchmark::State& state) {
    engine::Runtime runtime;
    ScriptableFloat followers;
    followers.id = "FOLLOWERS";
    followers.isCapped = true;
    followers.startCapValue = 1e9f;
    followers.OnEnable();

    Display display;
    int checks = 0;
    followers.OnChange.AddListener(&display, &Display::Refresh);
    followers.OnChangeGeneric.AddListener([&checks] { ++checks; });

    for (auto _ : state) {
        followers.Add(1.0f, false);
        benchmark::DoNotOptimize(display.shown);
    }
    benchmark::DoNotOptimize(checks);
    state.counters["time_per_add"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(AddWithTwoListeners);

}  // namespace

BENCHMARK_MAIN();
