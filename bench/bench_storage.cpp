// Cost of stored settings as the game feels it: one frame that writes 100 settings and then saves
// them at its end, on a file store in a temporary folder. For scale it also runs the same 100
// writes saved one by one (what writing through to disk at once would cost) and prints the ratio.
// Run: build/release/bench/bench_storage
#include "engine/storage/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kWritesPerFrame = 100;

class TempStore {
public:
    TempStore() {
        char name[] = "/tmp/antswarm-bench-XXXXXX";
        if (mkdtemp(name) != nullptr) folder_ = name;
        store.Open(folder_ + "/settings.db");
        for (int i = 0; i < kWritesPerFrame; ++i)
            keys.push_back("1_consArea_" + std::to_string(i) + "_AMOUNT");
    }
    ~TempStore() {
        store.Commit();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    engine::SettingsStore store;
    std::vector<std::string> keys;

private:
    std::string folder_;
};

void FrameOf100WritesAndItsCommit(benchmark::State& state) {
    TempStore temp;
    if (!temp.store.IsPersistent()) state.SkipWithError(temp.store.LastError().c_str());
    float value = 0.0f;
    for (auto _ : state) {
        value += 1.0f;  // every frame really changes every value
        for (const std::string& key : temp.keys) temp.store.SetFloat(key, value);
        if (!temp.store.Commit()) state.SkipWithError(temp.store.LastError().c_str());
    }
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}

void The100WritesSavedOneByOne(benchmark::State& state) {
    TempStore temp;
    if (!temp.store.IsPersistent()) state.SkipWithError(temp.store.LastError().c_str());
    float value = 0.0f;
    for (auto _ : state) {
        value += 1.0f;
        for (const std::string& key : temp.keys) {
            temp.store.SetFloat(key, value);
            if (!temp.store.Commit()) state.SkipWithError(temp.store.LastError().c_str());
        }
    }
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}

// Keeps each benchmark's mean real time so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

BENCHMARK(FrameOf100WritesAndItsCommit)->Unit(benchmark::kMicrosecond);
BENCHMARK(The100WritesSavedOneByOne)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto frame = reporter.times.find("FrameOf100WritesAndItsCommit");
    const auto single = reporter.times.find("The100WritesSavedOneByOne");
    if (frame != reporter.times.end() && single != reporter.times.end() && frame->second > 0.0)
        std::printf(
            "A frame of %d writes saved at its end costs %.1f us: %.1fx less than saving each write at "
            "once.\n",
            kWritesPerFrame, frame->second, single->second / frame->second);
    return 0;
}
