// A level start with N stored followers: the game, headless, plays Level1 for 2 frames with the
// stored follower count set to N, as a player coming back to a big swarm starts it. Each N runs in
// a child process of its own, so that its peak resident memory is its own.
// Run: build/release/bench/bench_level_start [N ...]   (default 0 1000 2000 5000 10000)
// Prints per N the wall time until the level's first frame has run (content, scene, swarm, one
// frame), the whole run's (closing the level too), the peak resident memory, and what each
// follower adds to the start and the memory against N = 0. BENCH_CONTENT=DIR plays other content
// (a copy whose ants are Bullet bodies, say).
// "heap MB" is what the allocator holds for the game once the first frame has run; "peak MB" the
// resident high-water mark, which also holds what the start needed only for a moment.
//
// build/release/bench/bench_level_start --parts [N]   (default 5000)
// What each part of a follower ant costs: the level starts with N stored followers from copies of
// the content whose follower template loses one more part each time (its components from the
// last, then its child objects); each row gives the heap and resident memory per ant of that ant,
// and what the part taken off it cost.
#include "app/Application.h"
#include "app/LaunchOptions.h"
#include "engine/core/Runtime.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <malloc.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct Start {
    double seconds = 0.0;       // until the level's first frame has run
    double wholeSeconds = 0.0;  // the whole run, closing the level included
    double peakMb = 0.0;
    double heapMb = 0.0;  // held by the allocator after the first frame
};

double HeapMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    return 0.0;
}

void RunChild(int followers, int out) {
    if (std::getenv("BENCH_VERBOSE") == nullptr) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    const std::string settings = "/tmp/bench_level_start_" + std::to_string(getpid()) + ".db";
    LaunchOptions store;
    store.command = LaunchOptions::Command::Settings;
    store.commandArgs = {"set", "Followers_AMOUNT", "float", std::to_string(followers)};
    store.settingsPath = settings;
    Application(store).Run();
    LaunchOptions play;
    play.headless = true;
    play.frames = 2;
    play.scene = "Level1";
    play.settingsPath = settings;
    if (const char* content = std::getenv("BENCH_CONTENT")) play.contentDir = content;
    Application app(play);
    Start result;
    const auto started = std::chrono::steady_clock::now();
    // The start is over when the first frame of the level has run.
    app.onFrame = [&](engine::Runtime&) {
        if (result.seconds != 0.0) return;
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        result.heapMb = HeapMb();
    };
    const int code = app.Run();
    result.wholeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.peakMb = PeakResidentMb();
    std::remove(settings.c_str());
    if (code != 0) result.seconds = -1.0;
    if (write(out, &result, sizeof result) != sizeof result) _exit(1);
    _exit(0);
}

Start Measure(int followers) {
    std::fflush(stdout);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {-1.0, 0.0, 0.0, 0.0};
    const pid_t child = fork();
    if (child == 0) RunChild(followers, pipeEnds[1]);
    close(pipeEnds[1]);
    Start result{-1.0, 0.0, 0.0, 0.0};
    if (read(pipeEnds[0], &result, sizeof result) != sizeof result) result.seconds = -1.0;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return result;
}

namespace fs = std::filesystem;

// The shipped content, in the source tree the benchmark was built from.
fs::path ShippedContent() {
    const fs::path content = fs::path(ANTSWARM_SOURCE_DIR) / "content";
    return fs::is_directory(content / "templates") ? content : fs::path();
}

// The follower ant, one part less at each step: its components from the last, then its child
// objects. The body, its collider and the Follower stay, for the swarm needs them.
std::vector<std::pair<std::string, nlohmann::json>> FollowerParts(const nlohmann::json& follower) {
    std::vector<std::pair<std::string, nlohmann::json>> steps{{"whole ant", follower}};
    nlohmann::json ant = follower;
    while (ant["components"].size() > 3) {
        const std::string type = ant["components"].back()["type"];
        ant["components"].erase(ant["components"].size() - 1);
        steps.emplace_back("- " + type, ant);
    }
    ant.erase("children");
    steps.emplace_back("- child objects", ant);
    return steps;
}

int RunParts(int followers) {
    const fs::path shipped = ShippedContent();
    if (shipped.empty()) {
        std::fprintf(stderr, "bench_level_start: no content folder found\n");
        return 1;
    }
    const fs::path copy = fs::temp_directory_path() / ("bench_level_start_parts_" + std::to_string(getpid()));
    fs::copy(shipped, copy, fs::copy_options::recursive);
    const fs::path followerFile = copy / "templates" / "Ants" / "Follower.template.json";
    std::ifstream in(followerFile);
    const nlohmann::json follower = nlohmann::json::parse(in);
    // The ants lying in the level are made from the follower template; they keep the whole one.
    std::ofstream(copy / "templates" / "Ants" / "FollowerWhole.template.json") << follower.dump(2);
    const fs::path lyingFile = copy / "templates" / "Ants" / "PickableFollower.template.json";
    nlohmann::json lying = nlohmann::json::parse(std::ifstream(lyingFile));
    lying["template"] = "Ants/FollowerWhole";
    std::ofstream(lyingFile) << lying.dump(2);
    setenv("BENCH_CONTENT", copy.c_str(), 1);
    std::printf("%d stored followers\n%-34s %14s %14s %14s %14s\n", followers, "follower", "heap KB/ant",
                "peak KB/ant", "part heap KB", "part peak KB");
    const Start empty = Measure(0);
    double lastHeap = 0.0, lastPeak = 0.0;
    for (const auto& [name, ant] : FollowerParts(follower)) {
        std::ofstream(followerFile) << ant.dump(2);
        const Start start = Measure(followers);
        if (start.seconds < 0.0) {
            std::printf("%-34s failed\n", name.c_str());
            continue;
        }
        const double heap = (start.heapMb - empty.heapMb) * 1024.0 / followers;
        const double peak = (start.peakMb - empty.peakMb) * 1024.0 / followers;
        if (name != "whole ant")
            std::printf("%-34s %14.2f %14.2f %14.2f %14.2f\n", name.c_str(), heap, peak, lastHeap - heap,
                        lastPeak - peak);
        else
            std::printf("%-34s %14.2f %14.2f\n", name.c_str(), heap, peak);
        lastHeap = heap;
        lastPeak = peak;
    }
    std::printf("%-34s %14.2f %14.2f\n", "what is left (root, body, Follower)", lastHeap, lastPeak);
    fs::remove_all(copy);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--parts") return RunParts(argc > 2 ? std::atoi(argv[2]) : 5000);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {0, 1000, 2000, 5000, 10000};
    const Start empty = Measure(0);
    std::printf("%8s %10s %10s %10s %10s %14s %14s %14s\n", "ants", "start s", "whole s", "peak MB",
                "heap MB", "ms per ant", "KB per ant", "heap KB/ant");
    for (const int followers : counts) {
        const Start start = followers == 0 ? empty : Measure(followers);
        if (start.seconds < 0.0) {
            std::printf("%8d failed\n", followers);
            continue;
        }
        const double perAntMs = followers > 0 ? (start.seconds - empty.seconds) * 1000.0 / followers : 0.0;
        const double perAntKb = followers > 0 ? (start.peakMb - empty.peakMb) * 1024.0 / followers : 0.0;
        const double heapKb = followers > 0 ? (start.heapMb - empty.heapMb) * 1024.0 / followers : 0.0;
        std::printf("%8d %10.3f %10.3f %10.1f %10.1f %14.4f %14.2f %14.2f\n", followers, start.seconds,
                    start.wholeSeconds, start.peakMb, start.heapMb, perAntMs, perAntKb, heapKb);
    }
    return 0;
}
