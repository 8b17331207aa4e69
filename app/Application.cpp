/*
 * Carries one launch from parsed options to an exit code: it edits stored settings, validates
 * content, or plays. A play goes through Begin(), repeated Frame() calls and End(), with result_
 * collecting failures and playing_ saying whether frames may still run. Begin() makes its cheap
 * checks first, then creates the window, the store and the runtime in that order; End() releases
 * them in reverse, because the runtime uses both of the others. Render system, recorder, bot and
 * scene manager are held as plain pointers into the runtime, so they are good only while it lives.
 */
#include "app/Application.h"

#if ANTSWARM_AUTOPLAY
#include "app/autoplay/AutoplaySystem.h"
#endif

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
#include "engine/input/RecordingInputSource.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/ScriptedInputLoader.h"
#include "engine/input/ScriptedInputWriter.h"
#include "engine/physics/PhysicsWorld.h"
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
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system's date or time cannot bend a frame's
// length or the wall time in the summary.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Shared by the signal handler and the frame loop. Nothing here clears it, so once it is set every
// later limit check ends the play.
std::atomic<bool> interrupted{false};

// A signal can land in the middle of any code, so the handler just sets the flag. The play then
// stops at the next ShouldEnd() and End() still writes its results.
void OnSignal(int) { interrupted = true; }

// The frame limit counts finished frames: with --frames 3 the checks see 0, 1 and 2 and go on,
// then see 3 and stop. If both limits were set, frames would win. With neither, just an interrupt
// ends the play from here.
bool LimitReached(const LaunchOptions& options, std::uint64_t frames) {
    if (interrupted) return true;
    if (options.frames) return frames >= static_cast<std::uint64_t>(*options.frames);
    // Game time is a sum of rounded steps, so sixty steps of 1/60 may come out a hair under 1.0.
    // The small allowance keeps --seconds 1 from playing an extra frame in that case.
    if (options.seconds) return engine::Time::UnscaledTime() + 1e-9 >= *options.seconds;
    return false;
}

// Playing and the `settings` command both resolve the path here, so they open the same store when
// given the same options.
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

// Without a service fault the social outcome keeps the default of ServiceSettings, as neither
// branch writes it.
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

Application::Application(LaunchOptions options) : options_(std::move(options)) {}

Application::~Application() {
    // A host that never called End() still shuts the runtime down before the store it writes to.
    runtime_.reset();
    if (store_) engine::Settings::Use(nullptr);
}

// End() runs even when Begin() fails, since it turns the failure into a status and releases
// whatever was already opened. Begin() opens the log itself, so the other two commands open it
// here.
int Application::Run() {
    if (options_.command == LaunchOptions::Command::Play) {
        if (Begin()) {
            while (Frame()) {
            }
        }
        return End();
    }
    if (!OpenLog()) return 1;
    if (options_.command == LaunchOptions::Command::Settings) return RunSettings();
    return RunValidate();
}

// No log file asked for counts as success. A failure goes to stderr, as the log file is the very
// thing that could not be opened.
bool Application::OpenLog() {
    if (options_.logFile.empty()) return true;
    std::string why;
    if (engine::Log::SetFile(options_.logFile, &why)) return true;
    std::fprintf(stderr, "antswarm: cannot write the log file '%s': %s\n", options_.logFile.c_str(),
                 why.c_str());
    return false;
}

// Works on a store of its own, without a runtime and without making it the global one. The capture
// ends with its block, so log lines from the command itself are not held back.
int Application::RunSettings() {
    engine::SettingsStore store;
    {
        // The command reports a store it cannot use itself; one message is enough.
        engine::LogCapture quiet;
        store.Open(SettingsPath(options_));
    }
    return engine::SettingsCommand::Run(options_.commandArgs, store, std::cout, std::cerr);
}

// Status 2 stands for an argument that does not hold up (the script, a preset), status 1 for the
// log file, content, record file or scene. Each early return leaves runtime_ null, which makes
// End() skip the summary and the output files.
bool Application::Begin() {
    if (!OpenLog()) {
        result_ = 1;
        return false;
    }
    // A bad input script is a bad argument: report it before anything starts.
    std::unique_ptr<engine::ScriptedInput> script;
    // Does not own the script. It stays valid when the script is moved into the runtime below,
    // because moving a unique_ptr leaves the object where it is.
    engine::ScriptedInput* botInput = nullptr;
    if (!LoadScript(script, botInput)) {
        result_ = 2;
        return false;
    }
    if (!NamedContentExists() || !RecordFileWritable()) {
        result_ = 1;
        return false;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Seeded before the runtime and the first scene exist, so that random draws made while they
    // start come from the chosen seed too.
    engine::Random::Seed(options_.seed);
    std::unique_ptr<engine::GlRenderer> renderer;
    // May leave both window_ and renderer null when there is no display; the play then goes on
    // headless and the status is not touched.
    if (!options_.headless) OpenWindow(renderer);
    if (!OpenStore()) {
        result_ = 2;
        return false;
    }
    StartRuntime(std::move(script), botInput, std::move(renderer));
    // A scene that does not load is fatal just when the command line named something. Otherwise
    // result_ stays 0 and frames run without a scene.
    if (!LoadFirstScene() && NamedOnTheCommandLine()) result_ = 1;
    // The clocks start after loading, so neither the wall time in the summary nor the first frame
    // includes start-up.
    started_ = Clock::now();
    frameStarted_ = started_;
    playing_ = true;
    return result_ == 0;
}

// The global settings pointer borrows the store that store_ owns, so End() and the destructor
// clear it before the store goes. Presets are applied before the runtime exists, so its systems
// find them already in place.
bool Application::OpenStore() {
    store_ = std::make_unique<engine::SettingsStore>();
    store_->Open(SettingsPath(options_));
    Platform::KeepSettings(*store_);
    engine::Settings::Use(store_.get());
    return ApplyPresetSettings();
}

// The order of the installs matters here: input before the UI, content before the bot, and the
// settings system at the end.
void Application::StartRuntime(std::unique_ptr<engine::ScriptedInput> script, engine::ScriptedInput* botInput,
                               std::unique_ptr<engine::GlRenderer> renderer) {
    engine::RuntimeSettings settings;
    settings.frameSeconds = options_.frameDt;
    runtime_ = std::make_unique<engine::Runtime>(settings);
    // Decided before the script is moved away below, after which the test for a script would be
    // wrong. The bot's script also turns live input off, but it does not count as a replay, so a
    // bot in a window steps by measured time.
    liveInput_ = window_ && !script;
    replaying_ = !options_.inputFile.empty();
    InstallInput(std::move(script));
    // After input: the UI reads this frame's pointer in the same first frame step.
    engine::UiSystem::Install(*runtime_);
    engine::PhysicsWorld::Install(*runtime_);
    engine::OutsideServices::Install(*runtime_, ServiceSettingsOf(options_));
    if (window_) {
        render_ = &engine::RenderSystem::Install(*runtime_, std::move(renderer));
        // The swap may block until the display is ready. Its time is added up separately so that
        // Frame() can take it off and report work rather than waiting. The callback uses window_,
        // which therefore has to outlive the render system.
        render_->SetPresent([this] {
            const Clock::time_point start = Clock::now();
            window_->Swap();
            presentSeconds_ += SecondsSince(start);
        });
        // Frames are kept for WriteScreenshot(), which reads the last one back at the end; without
        // a screenshot to write there is no call for them.
        render_->SetKeepFrames(!options_.screenshotFile.empty());
    }
    StartContent(*runtime_);
#if ANTSWARM_AUTOPLAY
    if (botInput != nullptr) bot_ = &autoplay::AutoplaySystem::Install(*runtime_, *botInput, BotSettings());
#endif
    // Added last, so writes made by the other systems at the end of a frame go out with it.
    runtime_->AddSystem(std::make_unique<engine::SettingsSystem>(*store_));
}

// Both outputs stay null for a play on live devices. A file that does not read prints each of its
// errors, not just the first, so they can be mended in one go.
bool Application::LoadScript(std::unique_ptr<engine::ScriptedInput>& script,
                             engine::ScriptedInput*& botInput) {
    if (!options_.inputFile.empty()) {
        engine::ScriptedInputLoader::Result loaded =
            engine::ScriptedInputLoader::LoadFile(options_.inputFile);
        if (!loaded.Ok()) {
            for (const engine::ContentError& error : loaded.errors) {
                std::cerr << "antswarm: " << error.ToString() << "\n";
            }
            return false;
        }
        script = std::move(loaded.input);
    }
    if (!options_.autoplay) return true;
    // Parsing already refuses this, but an Application can also be built from options that did not
    // come through the parser.
    if (!kBuildHasBot) {
        std::cerr << "antswarm: " << kNoBotInThisBuild << "\n";
        return false;
    }
    // The bot plays through a script of its own, which it writes as it goes.
    script = std::make_unique<engine::ScriptedInput>();
    botInput = script.get();
    return true;
}

// Picks live devices or the script, then wraps the choice in a recorder if one is wanted, so a
// recording works the same for a person, a bot or a replay.
void Application::InstallInput(std::unique_ptr<engine::ScriptedInput> script) {
    std::unique_ptr<engine::InputSource> source;
    if (liveInput_) {
        source = std::make_unique<Platform::LiveInput>(*window_);
    } else {
        source = std::move(script);
    }
    if (!options_.recordInputFile.empty()) {
        auto recorder = std::make_unique<engine::RecordingInputSource>(std::move(source));
        // Taken before ownership moves on, because WriteRecordedInput() needs the recorder after
        // the runtime has become its owner.
        recorder_ = recorder.get();
        source = std::move(recorder);
    }
    engine::InputSystem::Install(*runtime_, std::move(source));
}

// Goes through the `settings` command so a preset is checked just as `settings set` checks it. It
// stops at the first bad preset; those before it are already in the store by then.
bool Application::ApplyPresetSettings() {
    for (const LaunchOptions::SettingPreset& preset : options_.presetSettings) {
        std::ostringstream quiet;
        std::ostringstream why;
        if (engine::SettingsCommand::Run({"set", preset.key, preset.type, preset.value}, *store_, quiet,
                                         why) != 0) {
            // The command's own first line says what is wrong; its usage text is not ours.
            std::string fault = why.str().substr(0, why.str().find('\n'));
            const std::string_view prefix = "antswarm settings: ";
            if (fault.starts_with(prefix)) fault.erase(0, prefix.size());
            std::cerr << "antswarm: --set " << preset.key << ':' << preset.type << ':' << preset.value << ": "
                      << fault << "\n";
            return false;
        }
    }
    return true;
}

// Found out before the run rather than lost at its end.
bool Application::RecordFileWritable() const {
    if (options_.recordInputFile.empty()) return true;
    std::error_code ec;
    // Noted before the probe, because opening for append creates a missing file and the answer
    // would then always be yes.
    const bool existed = std::filesystem::exists(options_.recordInputFile, ec);
    // Append mode tests for write access without emptying a recording that is already there, which
    // matters if the run later fails before writing its own.
    std::ofstream probe(options_.recordInputFile, std::ios::app);
    if (!probe) {
        std::cerr << "antswarm: --record-input " << options_.recordInputFile
                  << ": cannot be written: " << std::strerror(errno) << "\n";
        return false;
    }
    probe.close();
    // Removes the empty file the probe made, so a run that ends early leaves nothing behind under
    // that name.
    if (!existed) std::filesystem::remove(options_.recordInputFile, ec);
    return true;
}

// Frame() asks this twice: before the work, to catch a failed start or a window closed while away,
// and after it, so the last frame itself returns false and the host need not call again.
bool Application::ShouldEnd() const {
    if (result_ != 0 || stopped_ || LimitReached(options_, frames_)) return true;
    if (window_ && window_->QuitRequested()) return true;
#if ANTSWARM_AUTOPLAY
    if (bot_ != nullptr && bot_->Finished()) return true;
#endif
    return false;
}

// Once playing_ is false, each later call returns false without stepping, so a host may call once
// too often without harm.
bool Application::Frame() {
    if (!playing_ || ShouldEnd()) {
        playing_ = false;
        return false;
    }
    if (Away()) {
        Pause();
        // Gives up the time instead of spinning through the loop. This pass returns true but is
        // not counted in frames_, so time away does not use up --frames.
        Platform::WaitWhileAway(*window_);
        return true;
    }
    if (away_) PlayOnAfterAway();
    const Clock::time_point workStarted = Clock::now();
    presentSeconds_ = 0.0;
    if (window_) {
        StepWindow();
    } else {
        runtime_->Step();
    }
    // A step of 16 ms that spent 12 ms in the swap counts as 4 ms of work. The lower bound keeps a
    // tiny difference in the clock readings from giving a negative figure.
    const double work = std::max(0.0, SecondsSince(workStarted) - presentSeconds_);
    workSeconds_ += work;
    mostWorkSeconds_ = std::max(mostWorkSeconds_, work);
    ++frames_;
    // Runs after the frame is counted and timed, so a watcher's own cost stays out of the work
    // figures, and a Stop() from inside it is seen by the check just below.
    if (onFrame) onFrame(*runtime_);
    if (ShouldEnd()) playing_ = false;
    return playing_;
}

void Application::StepWindow() {
    if (!liveInput_) window_->PumpEvents(nullptr);
    // Real time in the window, capped so a stall (a drag of the window, a breakpoint) does not
    // throw the game forward. A replayed input file counts its events in frames, so it steps by
    // frameDt like a headless run: what it plays does not depend on how busy the machine is.
    const Clock::time_point now = Clock::now();
    // The first frame has no earlier one to measure from, so it takes frameDt. Later a 0.016 s gap
    // is played as it is, while a 2 s stall is cut to 0.1 s.
    const double measured = frames_ == 0 || replaying_
                                ? options_.frameDt
                                : std::chrono::duration<double>(now - frameStarted_).count();
    frameStarted_ = now;
    runtime_->StepFrame(std::min(measured, 0.1));
}

// Asks for live input as well as a window, so a bot or a replay keeps playing when its window is
// in the background.
bool Application::Away() const { return window_ && liveInput_ && window_->Away(); }

void Application::PauseIfAway() {
    if (playing_ && Away()) Pause();
}

// Frame() calls this on every pass while the player is away; the guard makes the log line, the
// audio pause and the commit happen once per absence.
void Application::Pause() {
    if (away_) return;
    away_ = true;
    engine::Log::Info("The game is in the background: paused.");
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (audio != nullptr) audio->Device().SetPaused(true);
    // A phone may end a backgrounded app without a word: what was played is kept now.
    store_->Commit();
}

void Application::PlayOnAfterAway() {
    away_ = false;
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (audio != nullptr) audio->Device().SetPaused(false);
    engine::Log::Info("The game is back: playing on.");
    // The time away is not game time.
    frameStarted_ = Clock::now();
}

// Everything that reads the runtime comes first, then the runtime, the store and the window go in
// that order. A second call finds them all null and just returns the same status.
int Application::End() {
    playing_ = false;
    if (runtime_) {
        WriteSummary(SecondsSince(started_));
#if ANTSWARM_AUTOPLAY
        // The bot's verdict counts only if nothing failed before it. A screenshot or recording
        // that cannot be written sets the status to 1 afterwards, whatever the bot said.
        if (bot_ != nullptr && result_ == 0) result_ = bot_->RunEnded();
        bot_ = nullptr;
#endif
        if (!options_.screenshotFile.empty() && !WriteScreenshot()) result_ = 1;
        if (recorder_ != nullptr && !WriteRecordedInput()) result_ = 1;
        recorder_ = nullptr;
        render_ = nullptr;
        // The settings pointer still leads to the open store at this point, so writes made during
        // shutdown have somewhere to go.
        runtime_.reset();
    }
    if (store_) {
        engine::Settings::Use(nullptr);
        store_.reset();
    }
    // Goes after the runtime, whose renderer and live input source work on this window.
    window_.reset();
    return result_;
}

void Application::WriteSummary(double wallSeconds) const {
    // A play that stops before its first frame would divide by zero in the average, so the divisor
    // is at least 1 while the printed count stays 0. For example, 0.12 s of work over 60 frames
    // gives 2.00 ms.
    const double frames = static_cast<double>(std::max<std::uint64_t>(frames_, 1));
    char summary[320];
    std::snprintf(summary, sizeof summary,
                  "Ran %llu frames: %.2f s of game time in %.3f s of wall time; %zu objects alive; "
                  "a frame's work took %.2f ms on average, %.2f ms at most.",
                  static_cast<unsigned long long>(frames_), static_cast<double>(engine::Time::GameTime()),
                  wallSeconds, engine::ObjectRegistry::LiveCount(), workSeconds_ * 1000.0 / frames,
                  mostWorkSeconds_ * 1000.0);
    engine::Log::Info(summary);
}

// Needs the runtime alive, since it owns the recorder. Events the script format cannot hold do not
// fail the write; their number is added to the log line when it is above zero.
bool Application::WriteRecordedInput() const {
    const engine::ScriptedInputWriter::Script script =
        engine::ScriptedInputWriter::Write(recorder_->Recorded(), engine::Time::FrameCount());
    std::string why;
    if (!engine::ScriptedInputWriter::WriteFile(options_.recordInputFile, script.text, why)) {
        engine::Log::Error("No input recorded: " + options_.recordInputFile + " cannot be written: " + why +
                           ".");
        return false;
    }
    std::string left;
    if (script.leftOut > 0) {
        left = "; " + std::to_string(script.leftOut) +
               " events of other fingers, buttons or devices are left out (a script plays one pointer)";
    }
    engine::Log::Info("Input recorded to " + options_.recordInputFile + ": " + std::to_string(script.events) +
                      " events over " + std::to_string(engine::Time::FrameCount()) + " frames" + left + ".");
    return true;
}

// Leaves both or neither. The renderer is tried only once a window exists, and if it fails it is
// cleared before the window it would have drawn to. The error text comes from whichever step
// failed.
void Application::OpenWindow(std::unique_ptr<engine::GlRenderer>& renderer) {
    std::string error;
    window_ = Platform::Open(options_, error);
    if (window_) renderer = engine::GlRenderer::Create(error);
    if (window_ && renderer) return;
    renderer = nullptr;
    window_ = nullptr;
    engine::Log::Error(error + "; running headless.");
}

bool Application::WriteScreenshot() const {
    const engine::RenderSystem* render = render_;
    // Null for a headless run and for one that found no display. Asking for a screenshot then
    // counts as a failure, and End() returns 1.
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

#if ANTSWARM_AUTOPLAY
autoplay::AutoplaySettings Application::BotSettings() const {
    autoplay::AutoplaySettings settings;
    settings.levels = options_.autoplayLevels;
    // An unset limit leaves the default of AutoplaySettings in force.
    if (options_.autoplayStuckSeconds) settings.stuckSeconds = *options_.autoplayStuckSeconds;
    return settings;
}
#endif

std::string Application::ContentDir() const {
    if (!options_.contentDir.empty()) return options_.contentDir;
    return ANTSWARM_CONTENT_DIR;
}

// Serves both a play and `validate`, which passes a runtime of its own. scenes_ and content_ point
// into whichever runtime was given and must not be used after it.
void Application::StartContent(engine::Runtime& runtime) {
    // A clip's file is looked for in the content folder first, then among the build's sounds.
    engine::SoundFolders::Set({ContentDir(), ANTSWARM_GENERATED_CONTENT_DIR});
    // Goes by the option, not by whether a window opened: a play that fell back to headless for
    // want of a display still passes false here.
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
    // Stays -1 for a scene that has no place in the build list, such as one opened from a file.
    int buildIndex = -1;
    if (options_.sceneFile) {
        name = std::filesystem::path(*options_.sceneFile).filename().string();
        // The longer suffix has to be tried first: "maps/Level1.scene.json" becomes "Level1",
        // while ".json" alone would leave "Level1.scene". The size test keeps a file called just
        // ".json" from ending up with an empty name.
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
        // Covers an empty list as well as a first index outside it; either way there is no scene
        // to name.
        if (builds.firstIndex < 0 || builds.firstIndex >= count) return nullptr;
        buildIndex = builds.firstIndex;
        name = builds.scenes[static_cast<std::size_t>(buildIndex)];
    }
    engine::Scene* scene = runtime.CreateScene(name, buildIndex);
    runtime.SetActiveScene(scene);
    return scene;
}

// A scene or folder named on the command line that does not load ends the run: scripts and CI go
// by the status. Without one, the game runs on as far as it can.
bool Application::LoadFirstScene() {
    // Announced before Boot(), because the start-up hooks run inside it and read the active scene.
    engine::Scene* announced = AnnounceFirstScene(*runtime_);
    runtime_->Boot();
    bool loaded = false;
    if (options_.sceneFile) {
        loaded = scenes_->LoadSceneFile(*options_.sceneFile).activated;
    } else if (options_.scene) {
        loaded = scenes_->LoadScene(*options_.scene).activated;
    } else {
        loaded = scenes_->LoadFirstScene().activated;
    }
    if (loaded) return true;
    // No load has replaced the placeholder, so it is taken down here rather than left as an empty
    // active scene.
    runtime_->UnloadScene(announced);
    engine::Log::Error(NamedOnTheCommandLine() ? "The scene asked for could not be loaded; the game stops."
                                               : "No scene could be loaded; the game runs on without one.");
    return false;
}

// A content folder counts as well: with --content alone, a first scene that does not load ends the
// run even though no scene was named.
bool Application::NamedOnTheCommandLine() const {
    return options_.scene || options_.sceneFile || !options_.contentDir.empty();
}

// The error_code overloads turn a path that cannot be examined into a plain "no" instead of an
// exception. A scene given by name is not checked here, since that takes the content library;
// LoadFirstScene() finds out.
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

// Needs no window and no settings store. Errors go to stderr and the totals to stdout, so a script
// can read them apart, and the status is 0 only for a clean report.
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
