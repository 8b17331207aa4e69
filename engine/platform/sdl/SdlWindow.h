#pragma once

#include "engine/input/InputEvent.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/sdl/SdlWindowSettings.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop window and its OpenGL 3.3 core context (or OpenGL ES 3.0, when asked). It owns SDL's video
// subsystem while it is open, keeps Screen at the drawable size, and turns SDL's events into input events.
class SdlWindow {
public:
    // The window, or null with a one-line reason in `error` (no display, no GL 3.3, ...).
    static std::unique_ptr<SdlWindow> Open(const SdlWindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Drains SDL's queue: quit and resize are handled here, input events are appended to `input`
    // (dropped when it is null). Call once per frame, before the frame reads input.
    void PumpEvents(std::vector<InputEvent>* input);
    // Shows the frame just drawn. Without vsync, first waits for the display's next frame (60 a
    // second where its rate is unknown), so the game never spins a core.
    void Swap();
    // Whether the display holds swaps to its rate: the driver took vsync, and the first frames
    // did not come much faster than the display's rate. When not, Swap paces frames itself.
    bool HasVsync() const { return vsync_; }
    // The rate Swap paces to without vsync.
    int PacedRate() const { return pacer_.Rate(); }

    // True while the player cannot see or use the game: the window lost focus or was minimised or
    // hidden, or (on a phone) the app went to the background. The events of coming back clear it.
    bool Away() const { return away_ != 0; }
    // Sleeps until an event comes or `milliseconds` pass, then drains the queue like PumpEvents
    // (input is dropped): what a paused game does instead of frames.
    void WaitForEvents(int milliseconds);

    // True once the user closed the window (or the process was asked to quit through SDL).
    bool QuitRequested() const { return quitRequested_; }
    // The drawable in pixels; what the renderer draws to and what Screen reports.
    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }

private:
    SdlWindow() = default;
    void UpdateDrawableSize();
    void UpdateDpi();
    void Translate(const SDL_Event& event, std::vector<InputEvent>& input) const;
    void CheckVsync();
    void NoteWindowEvent(int event);
    void NoteAppEvent(unsigned int type);
    // SDL counts y from the top in window points; input wants drawable pixels from the bottom.
    Vector2 ToPixels(float x, float y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool quitRequested_ = false;
    bool vsync_ = false;
    bool watchVsync_ = true;
    int vsyncFrames_ = 0;
    FramePacer::Clock::time_point vsyncWatchStart_{};
    FramePacer pacer_{FramePacer::kDefaultRate};
    // Why the game is away, one bit each: focus, minimised or hidden, background.
    unsigned away_ = 0;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

}  // namespace engine
