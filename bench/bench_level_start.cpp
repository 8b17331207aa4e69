// A level start with N stored followers: the game, headless, plays Level1 for 2 frames with the
// stored follower count set to N, as a player coming back to a big swarm starts it. Each N runs in
// a child process of its own, so that its peak resident memory is its own.
// Run: build/release/bench/bench_level_start [N ...]   (default 0 1000 2000 5000 10000)
// Prints per N the wall time until the level's first frame has run (content, scene, swarm, one
// frame), the whole run's (closing the level too), the peak resident memory, and what each
// follower adds to the start and the memory against N = 0. BENCH_CONTENT=DIR plays other content
// (a copy whose ants are Bullet bodies, say).
#include "app/Application.h"
#include "app/LaunchOptions.h"
#include "engine/core/Runtime.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Start {
    double seconds = 0.0;       // until the level's first frame has run
    double wholeSeconds = 0.0;  // the whole run, closing the level included
    double peakMb = 0.0;
};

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
        if (result.seconds == 0.0)
            result.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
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
    if (pipe(pipeEnds) != 0) return {-1.0, 0.0, 0.0};
    const pid_t child = fork();
    if (child == 0) RunChild(followers, pipeEnds[1]);
    close(pipeEnds[1]);
    Start result{-1.0, 0.0, 0.0};
    if (read(pipeEnds[0], &result, sizeof result) != sizeof result) result.seconds = -1.0;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {0, 1000, 2000, 5000, 10000};
    const Start empty = Measure(0);
    std::printf("%8s %10s %10s %10s %14s %14s\n", "ants", "start s", "whole s", "peak MB", "ms per ant",
                "KB per ant");
    for (const int followers : counts) {
        const Start start = followers == 0 ? empty : Measure(followers);
        if (start.seconds < 0.0) {
            std::printf("%8d failed\n", followers);
            continue;
        }
        const double perAntMs = followers > 0 ? (start.seconds - empty.seconds) * 1000.0 / followers : 0.0;
        const double perAntKb = followers > 0 ? (start.peakMb - empty.peakMb) * 1024.0 / followers : 0.0;
        std::printf("%8d %10.3f %10.3f %10.1f %14.4f %14.2f\n", followers, start.seconds, start.wholeSeconds,
                    start.peakMb, perAntMs, perAntKb);
    }
    return 0;
}
