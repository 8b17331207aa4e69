// Cost of the frame loop itself: per-component frame updates and per-routine resumes.
// Run: build/release/bench/bench_frame
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/routines/Routine.h"

#include <benchmark/benchmark.h>

namespace {

class Counter : public engine::Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Never returns, so each started routine is still suspended at NextFrame when the next frame
// comes. It writes through the pointer on each resume, so the int must outlive the last frame that
// is stepped.
engine::Routine EveryFrame(int* ticks) {
    while (true) {
        ++*ticks;
        co_await engine::NextFrame{};
    }
}

// Frames are run with physics steps of their own turned off by a long fixed step, so only the
// measured work is in the loop.
engine::RuntimeSettings Settings() {
    engine::RuntimeSettings s;
    s.fixedStepSeconds = 1e9f;
    return s;
}

void ComponentUpdates(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime(Settings());
    for (int i = 0; i < count; ++i) runtime.CreateGameObject("c")->AddComponent<Counter>();
    runtime.Step();  // starts
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * count);
    // The rate flag divides the total updates by the measured time and the invert flag flips it
    // into seconds per update: 100 iterations of 10000 updates in 0.005 s give 5 ns.
    state.counters["time_per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RoutineResumes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime(Settings());
    int ticks = 0;
    auto* host = runtime.CreateGameObject("host")->AddComponent<engine::Component>();
    // Baseline taken before any routine is started, so that frames already alive are not charged
    // to these.
    const std::size_t before = engine::Routine::LiveFrameBytes();
    for (int i = 0; i < count; ++i) host->StartRoutine(EveryFrame(&ticks));
    // Read while all the routines are still alive; the cast keeps the fraction, so 1605000 bytes
    // over 10000 routines give 160.5.
    const double bytesPerRoutine = static_cast<double>(engine::Routine::LiveFrameBytes() - before) / count;
    // One frame outside the timed loop, so first-frame work does not count as resumes.
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["time_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frame_bytes_per_routine"] = bytesPerRoutine;
}

}  // namespace

// The argument reaches the function as state.range(0).
BENCHMARK(ComponentUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoutineResumes)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
