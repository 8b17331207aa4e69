#pragma once

#include "app/BuildFeatures.h"
#include "app/LaunchOptions.h"
#include "app/Platform.h"

#if ANTSWARM_AUTOPLAY
#include "app/autoplay/AutoplaySettings.h"
#endif

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Runtime;
class Scene;
class SceneManager;
class ContentLibrary;
class GlRenderer;
class RecordingInputSource;
class RenderSystem;
class ScriptedInput;
class SettingsStore;
}  // namespace engine

#if ANTSWARM_AUTOPLAY
namespace autoplay {
class AutoplaySystem;
}
#endif

// Runs the game for one launch: `settings` edits the stored settings, `validate` checks every
// content file, and playing sets up logging, the seed, stored settings, the content and the
// runtime, loads the first scene and steps frames until the frame or time limit (or until
// interrupted).
//
// A play is driven by its host a frame at a time: Begin() sets everything up, Frame() plays one
// frame and says whether to go on, End() reports the run and returns its status. Run() does all
// three in a loop; a browser page calls Frame() from its frame callback instead.
class Application {
public:
    explicit Application(LaunchOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Returns the process exit code.
    int Run();

    // Everything before the first frame of a play. False when there is nothing to play (a bad
    // argument, missing content, a scene that does not load); End() then gives the status.
    bool Begin();
    // Plays one frame (or, while the player is away, waits instead). False once the run should
    // end: the frame or time limit, the window closed, the bot done, Stop(), or nothing begun.
    bool Frame();
    // After the last frame: the summary line, the screenshot and the recorded input; shuts the
    // runtime down (committing the last writes) and returns the exit code.
    int End();
    // For a host that learns between frames that the player left (a page hidden, after which the
    // browser calls no frames): pauses at once, as the next frame would.
    void PauseIfAway();

    // Called after every frame of a play, with the runtime; lets tests and bots watch a real run.
    std::function<void(engine::Runtime&)> onFrame;
    // Ends the play after this frame, as closing the game would; onFrame may call it.
    void Stop() { stopped_ = true; }

private:
    int RunSettings();
    int RunValidate();
    bool OpenLog();
    // The input script of --input or of the bot; false (status 2) when the file does not read.
    bool LoadScript(std::unique_ptr<engine::ScriptedInput>& script, engine::ScriptedInput*& botInput);
    // The store, with --set's presets; false (status 2) when a preset is not of its type.
    bool OpenStore();
    void StartRuntime(std::unique_ptr<engine::ScriptedInput> script, engine::ScriptedInput* botInput,
                      std::unique_ptr<engine::GlRenderer> renderer);
    void InstallInput(std::unique_ptr<engine::ScriptedInput> script);
    bool ApplyPresetSettings();
    bool RecordFileWritable() const;
    bool ShouldEnd() const;
    void StepWindow();
    // While the player is away (window unfocused, minimised, in the background; a hidden page):
    // music held, the store committed, no frames.
    bool Away() const;
    void Pause();
    void PlayOnAfterAway();
    void WriteSummary(double wallSeconds) const;
    bool WriteRecordedInput() const;
    void StartContent(engine::Runtime& runtime);
    engine::Scene* AnnounceFirstScene(engine::Runtime& runtime);
    // Boots the runtime and loads the first scene; false, logged, when it does not load.
    bool LoadFirstScene();
    // Whether the command line named the scene or content to play.
    bool NamedOnTheCommandLine() const;
    // False, with a message, when --content or --scene-file names nothing there.
    bool NamedContentExists() const;
    std::string ContentDir() const;
#if ANTSWARM_AUTOPLAY
    autoplay::AutoplaySettings BotSettings() const;
#endif
    // The window and its renderer, or neither (with one logged line) when there is no display.
    void OpenWindow(std::unique_ptr<engine::GlRenderer>& renderer);
    bool WriteScreenshot() const;

    LaunchOptions options_;
    bool stopped_ = false;
    engine::ContentLibrary* content_ = nullptr;
    engine::SceneManager* scenes_ = nullptr;

    // What a play keeps from frame to frame. The window is opened before the runtime (whose input
    // source and renderer use it until they go), and the store outlives the runtime, whose
    // shutdown commits the last frame's writes.
    std::unique_ptr<Platform::Window> window_;
    std::unique_ptr<engine::SettingsStore> store_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::RenderSystem* render_ = nullptr;
    engine::RecordingInputSource* recorder_ = nullptr;
#if ANTSWARM_AUTOPLAY
    autoplay::AutoplaySystem* bot_ = nullptr;
#endif
    // A script replaces the live devices; the window's events are then only pumped for quitting.
    bool liveInput_ = false;
    // A replayed input file counts its events in frames, so it steps by frameDt.
    bool replaying_ = false;
    bool playing_ = false;
    bool away_ = false;
    int result_ = 0;
    std::uint64_t frames_ = 0;
    std::chrono::steady_clock::time_point started_{};
    std::chrono::steady_clock::time_point frameStarted_{};
    // The frames' own work: the time inside the runtime's step, less the wait to present.
    double presentSeconds_ = 0.0;
    double workSeconds_ = 0.0;
    double mostWorkSeconds_ = 0.0;
};
