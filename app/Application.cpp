#include "app/Application.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> interrupted{false};

void OnSignal(int) { interrupted = true; }

bool LimitReached(const LaunchOptions& options, std::uint64_t frames) {
    if (interrupted) return true;
    if (options.frames) return frames >= static_cast<std::uint64_t>(*options.frames);
    if (options.seconds) return engine::Time::UnscaledTime() + 1e-9 >= *options.seconds;
    return false;
}

}  // namespace

int Application::Run() {
    if (!options_.logFile.empty()) {
        std::string why;
        if (!engine::Log::SetFile(options_.logFile, &why)) {
            std::fprintf(stderr, "antswarm: cannot write the log file '%s': %s\n", options_.logFile.c_str(),
                         why.c_str());
            return 1;
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::Random::Seed(options_.seed);
    if (!options_.headless) engine::Log::Info("This build has no window yet; running headless.");

    engine::RuntimeSettings settings;
    settings.frameSeconds = options_.frameDt;
    engine::Runtime runtime(settings);
    runtime.Boot();

    const auto started = std::chrono::steady_clock::now();
    std::uint64_t frames = 0;
    while (!LimitReached(options_, frames)) {
        runtime.Step();
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char summary[256];
    std::snprintf(summary, sizeof summary,
                  "Ran %llu frames: %.2f s of game time in %.3f s of wall time; %zu objects alive.",
                  static_cast<unsigned long long>(frames), static_cast<double>(engine::Time::GameTime()),
                  wall, engine::ObjectRegistry::LiveCount());
    engine::Log::Info(summary);
    return 0;
}
