#include "app/Application.h"

#include "app/autoplay/AutoplaySystem.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundFolders.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/ScriptedInputLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/sdl/SdlInputSource.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/services/OutsideServices.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/Settings.h"
#include "engine/storage/SettingsCommand.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/SettingsSystem.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace {

std::atomic<bool> interrupted{false};

void OnSignal(int) { interrupted = true; }

bool LimitReached(const LaunchOptions& options, std::uint64_t frames) {
    if (interrupted) return true;
    if (options.frames) return frames >= static_cast<std::uint64_t>(*options.frames);
    if (options.seconds) return engine::Time::UnscaledTime() + 1e-9 >= *options.seconds;
    return false;
}

std::string SettingsPath(const LaunchOptions& options) {
    if (!options.settingsPath.empty()) return options.settingsPath;
    std::string path = engine::SettingsStore::DefaultPath();
    if (path.empty()) {
        engine::Log::Error(
            "There is no home folder for stored settings; they are kept in memory only this run.");
        return ":memory:";
    }
    return path;
}

engine::ServiceSettings ServiceSettingsOf(const LaunchOptions& options) {
    engine::ServiceSettings settings;
    settings.events = options.eventsFile;
    settings.socialDelay = options.serviceDelay;
    if (options.serviceFault == LaunchOptions::ServiceFault::SocialFails)
        settings.socialOutcome = engine::ServiceSettings::SocialOutcome::Fails;
    if (options.serviceFault == LaunchOptions::ServiceFault::SocialHangs)
        settings.socialOutcome = engine::ServiceSettings::SocialOutcome::NeverAnswers;
    return settings;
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
    switch (options_.command) {
        case LaunchOptions::Command::Settings:
            return RunSettings();
        case LaunchOptions::Command::Validate:
            return RunValidate();
        case LaunchOptions::Command::Play:
            return RunPlay();
    }
    return 2;
}

int Application::RunSettings() {
    engine::SettingsStore store;
    {
        // The command reports a store it cannot use itself; one message is enough.
        engine::LogCapture quiet;
        store.Open(SettingsPath(options_));
    }
    return engine::SettingsCommand::Run(options_.commandArgs, store, std::cout, std::cerr);
}

int Application::RunPlay() {
    // A bad input script is a bad argument: report it before anything starts.
    std::unique_ptr<engine::ScriptedInput> script;
    if (!options_.inputFile.empty()) {
        engine::ScriptedInputLoader::Result loaded =
            engine::ScriptedInputLoader::LoadFile(options_.inputFile);
        if (!loaded.Ok()) {
            for (const engine::ContentError& error : loaded.errors) {
                std::cerr << "antswarm: " << error.ToString() << "\n";
            }
            return 2;
        }
        script = std::move(loaded.input);
    }
    // The bot plays through a script of its own, which it writes as it goes.
    engine::ScriptedInput* botInput = nullptr;
    if (options_.autoplay) {
        script = std::make_unique<engine::ScriptedInput>();
        botInput = script.get();
    }

    if (!NamedContentExists()) return 1;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::Random::Seed(options_.seed);
    // Opened before the runtime: the runtime's input source and renderer use it until they go.
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    if (!options_.headless) OpenWindow(window, renderer);

    // The store outlives the runtime, whose shutdown commits the last frame's writes.
    engine::SettingsStore store;
    store.Open(SettingsPath(options_));
    engine::Settings::Use(&store);
    int result = 0;
    {
        engine::RuntimeSettings settings;
        settings.frameSeconds = options_.frameDt;
        engine::Runtime runtime(settings);
        // A script replaces the live devices; the window's events are then only pumped for quitting.
        const bool liveInput = window && !script;
        const bool replaying = !options_.inputFile.empty();
        if (liveInput) {
            engine::InputSystem::Install(runtime, std::make_unique<engine::SdlInputSource>(*window));
        } else {
            engine::InputSystem::Install(runtime, std::move(script));
        }
        // After input: the UI reads this frame's pointer in the same first frame step.
        engine::UiSystem::Install(runtime);
        engine::PhysicsWorld::Install(runtime);
        engine::OutsideServices::Install(runtime, ServiceSettingsOf(options_));
        engine::RenderSystem* render = nullptr;
        if (window) {
            render = &engine::RenderSystem::Install(runtime, std::move(renderer));
            render->SetPresent([&window] { window->Swap(); });
            render->SetKeepFrames(!options_.screenshotFile.empty());
        }
        StartContent(runtime);
        autoplay::AutoplaySystem* bot = nullptr;
        if (botInput != nullptr) bot = &autoplay::AutoplaySystem::Install(runtime, *botInput, BotSettings());
        // Added last, so writes made by the other systems at the end of a frame go out with it.
        runtime.AddSystem(std::make_unique<engine::SettingsSystem>(store));
        engine::Scene* announced = AnnounceFirstScene(runtime);
        runtime.Boot();
        // A scene or folder named on the command line that does not load ends the run: scripts
        // and CI go by the status. Without one, the game runs on as far as it can.
        const bool named = options_.scene || options_.sceneFile || !options_.contentDir.empty();
        bool loaded = LoadFirstScene();
        if (!loaded) {
            runtime.UnloadScene(announced);
            engine::Log::Error(named ? "The scene asked for could not be loaded; the game stops."
                                     : "No scene could be loaded; the game runs on without one.");
            if (named) result = 1;
        }

        const auto started = std::chrono::steady_clock::now();
        std::uint64_t frames = 0;
        auto frameStarted = started;
        while (result == 0 && !LimitReached(options_, frames) && !(window && window->QuitRequested()) &&
               !(bot != nullptr && bot->Finished()) && !stopped_) {
            if (!window) {
                runtime.Step();
            } else if (liveInput && window->Away()) {
                // The player left: nothing moves or plays until the window is back.
                WaitWhileAway(*window, store);
                frameStarted = std::chrono::steady_clock::now();
                continue;
            } else {
                if (!liveInput) window->PumpEvents(nullptr);
                // Real time in the window, capped so a stall (a drag of the window, a breakpoint)
                // does not throw the game forward. A replayed input file counts its events in
                // frames, so it steps by frameDt like a headless run: what it plays does not
                // depend on how busy the machine is.
                const auto now = std::chrono::steady_clock::now();
                const double measured = frames == 0 || replaying
                                            ? options_.frameDt
                                            : std::chrono::duration<double>(now - frameStarted).count();
                frameStarted = now;
                runtime.StepFrame(std::min(measured, 0.1));
            }
            ++frames;
            if (onFrame) onFrame(runtime);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        char summary[256];
        std::snprintf(summary, sizeof summary,
                      "Ran %llu frames: %.2f s of game time in %.3f s of wall time; %zu objects alive.",
                      static_cast<unsigned long long>(frames), static_cast<double>(engine::Time::GameTime()),
                      wall, engine::ObjectRegistry::LiveCount());
        engine::Log::Info(summary);
        if (bot != nullptr && result == 0) result = bot->RunEnded();
        if (!options_.screenshotFile.empty() && !WriteScreenshot(render)) result = 1;
    }
    engine::Settings::Use(nullptr);
    return result;
}

void Application::WaitWhileAway(engine::SdlWindow& window, engine::SettingsStore& store) {
    engine::Log::Info("The game is in the background: paused.");
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (audio != nullptr) audio->Device().SetPaused(true);
    // A phone may end a backgrounded app without a word: what was played is kept now.
    store.Commit();
    while (window.Away() && !window.QuitRequested() && !interrupted) window.WaitForEvents(100);
    if (audio != nullptr) audio->Device().SetPaused(false);
    engine::Log::Info("The game is back: playing on.");
}

void Application::OpenWindow(std::unique_ptr<engine::SdlWindow>& window,
                             std::unique_ptr<engine::GlRenderer>& renderer) {
    std::string error;
    engine::SdlWindowSettings settings;
    settings.width = options_.windowWidth;
    settings.height = options_.windowHeight;
    window = engine::SdlWindow::Open(settings, error);
    if (window) renderer = engine::GlRenderer::Create(error);
    if (window && renderer) return;
    renderer = nullptr;
    window = nullptr;
    engine::Log::Error(error + "; running headless.");
}

bool Application::WriteScreenshot(const engine::RenderSystem* render) const {
    if (render == nullptr) {
        engine::Log::Error("No screenshot written to " + options_.screenshotFile +
                           ": nothing was drawn (no window).");
        return false;
    }
    std::string error;
    if (!engine::PngWriter::Write(options_.screenshotFile, render->LastFrame(), render->LastFrameWidth(),
                                  render->LastFrameHeight(), error)) {
        engine::Log::Error("No screenshot written: " + error + ".");
        return false;
    }
    engine::Log::Info("Screenshot written to " + options_.screenshotFile + ".");
    return true;
}

autoplay::AutoplaySettings Application::BotSettings() const {
    autoplay::AutoplaySettings settings;
    settings.levels = options_.autoplayLevels;
    if (options_.autoplayStuckSeconds) settings.stuckSeconds = *options_.autoplayStuckSeconds;
    return settings;
}

std::string Application::ContentDir() const {
    if (!options_.contentDir.empty()) return options_.contentDir;
    return ANTSWARM_CONTENT_DIR;
}

void Application::StartContent(engine::Runtime& runtime) {
    // A clip's file is looked for in the content folder first, then among the build's sounds.
    engine::SoundFolders::Set({ContentDir(), ANTSWARM_GENERATED_CONTENT_DIR});
    engine::AudioSystem::Install(runtime,
                                 options_.headless || options_.command != LaunchOptions::Command::Play);
    scenes_ = &engine::SceneManager::Install(runtime, ContentDir());
    content_ = &scenes_->Library();
}

// What the start-up hooks make reads the scene about to open (the game manager takes the level
// from an opened level scene before that scene's objects wake and read it), so an empty scene of
// that name and build index is active while they run; the first load replaces it. Null when
// there is nothing to announce.
engine::Scene* Application::AnnounceFirstScene(engine::Runtime& runtime) {
    std::string name;
    int buildIndex = -1;
    if (options_.sceneFile) {
        name = std::filesystem::path(*options_.sceneFile).filename().string();
        for (const std::string_view suffix : {".scene.json", ".json"}) {
            if (name.size() > suffix.size() && name.ends_with(suffix)) {
                name.resize(name.size() - suffix.size());
                break;
            }
        }
    } else if (options_.scene) {
        name = *options_.scene;
        if (std::filesystem::exists(content_->BuildListPath())) buildIndex = scenes_->Builds().IndexOf(name);
    } else {
        const engine::BuildList& builds = scenes_->Builds();
        const int count = static_cast<int>(builds.scenes.size());
        if (builds.firstIndex < 0 || builds.firstIndex >= count) return nullptr;
        buildIndex = builds.firstIndex;
        name = builds.scenes[static_cast<std::size_t>(buildIndex)];
    }
    engine::Scene* scene = runtime.CreateScene(name, buildIndex);
    runtime.SetActiveScene(scene);
    return scene;
}

bool Application::LoadFirstScene() {
    if (options_.sceneFile) return scenes_->LoadSceneFile(*options_.sceneFile).activated;
    if (options_.scene) return scenes_->LoadScene(*options_.scene).activated;
    return scenes_->LoadFirstScene().activated;
}

bool Application::NamedContentExists() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options_.contentDir.empty() && !fs::is_directory(options_.contentDir, ec)) {
        std::cerr << "antswarm: --content " << options_.contentDir << ": there is no such folder\n";
        return false;
    }
    if (options_.sceneFile && !fs::is_regular_file(*options_.sceneFile, ec)) {
        std::cerr << "antswarm: --scene-file " << *options_.sceneFile << ": there is no such file\n";
        return false;
    }
    return true;
}

int Application::RunValidate() {
    engine::Runtime runtime;
    StartContent(runtime);
    engine::ContentValidator::Report report;
    {
        // Each problem is printed once below, with its file and place.
        engine::LogCapture quiet;
        report = engine::ContentValidator::Validate(*content_);
    }
    for (const engine::ContentError& error : report.errors) std::cerr << error.ToString() << "\n";
    std::cout << ContentDir() << ": " << report.scenes << " scenes, " << report.templates << " templates, "
              << report.assets << " assets, " << report.errors.size()
              << (report.errors.size() == 1 ? " error" : " errors") << "\n";
    return report.Clean() ? 0 : 1;
}
