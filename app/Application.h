#pragma once

#include "app/LaunchOptions.h"
#include "app/autoplay/AutoplaySettings.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Runtime;
class Scene;
class SceneManager;
class ContentLibrary;
class GlRenderer;
class RenderSystem;
class SdlWindow;
class SettingsStore;
}  // namespace engine

// Runs the game for one launch: `settings` edits the stored settings, `validate` checks every
// content file, and playing sets up logging, the seed, stored settings, the content and the
// runtime, loads the first scene and steps frames until the frame or time limit (or until
// interrupted).
class Application {
public:
    explicit Application(LaunchOptions options) : options_(std::move(options)) {}

    // Returns the process exit code.
    int Run();

    // Called after every frame of a play, with the runtime; lets tests and bots watch a real run.
    std::function<void(engine::Runtime&)> onFrame;
    // Ends the play after this frame, as closing the game would; onFrame may call it.
    void Stop() { stopped_ = true; }

private:
    int RunSettings();
    int RunValidate();
    int RunPlay();
    void StartContent(engine::Runtime& runtime);
    engine::Scene* AnnounceFirstScene(engine::Runtime& runtime);
    bool LoadFirstScene();
    // False, with a message, when --content or --scene-file names nothing there.
    bool NamedContentExists() const;
    std::string ContentDir() const;
    autoplay::AutoplaySettings BotSettings() const;
    // The window and its renderer, or neither (with one logged line) when there is no display.
    void OpenWindow(std::unique_ptr<engine::SdlWindow>& window,
                    std::unique_ptr<engine::GlRenderer>& renderer);
    bool WriteScreenshot(const engine::RenderSystem* render) const;
    // While the window is away (unfocused, minimised, in the background): music held, the store
    // committed, no frames; returns once it is back or the game is to quit.
    void WaitWhileAway(engine::SdlWindow& window, engine::SettingsStore& store);

    LaunchOptions options_;
    bool stopped_ = false;
    engine::ContentLibrary* content_ = nullptr;
    engine::SceneManager* scenes_ = nullptr;
};
