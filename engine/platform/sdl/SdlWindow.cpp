/*
 * Opens an SDL window with an OpenGL context and connects it to the rest of the engine. Open also
 * gives Screen its size and density and routes the clipboard to the desktop, which the destructor
 * undoes. PumpEvents drains SDL's queue: window and app events update the window's own state,
 * while mouse, touch and key events become input events. Swap shows the frame and, when vsync does
 * not hold the rate, lets the pacer wait.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include "engine/platform/Clipboard.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/GraphicsDriverPin.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

// Physical keys, so WASD stays in place on any keyboard layout.
Key KeyFromScancode(SDL_Scancode code) {
    // Needs the letters to run from A to Z without gaps in both enums: SDL_SCANCODE_C is 2 past A
    // and gives Key::A + 2.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    // SDL places 0 after 9, so it falls outside this range and is handled in the switch.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            return Key::None;
    }
}

// SDL numbers buttons 1 left, 2 middle, 3 right; input wants 0 primary, 1 secondary, 2 middle.
int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Translate drops the event on a negative index, so extra mouse buttons give no input.
            return -1;
    }
}

// Reads SDL's last error, so call it right after the failure, before another SDL call can replace
// the message.
std::string Failure(const char* what) {
    return std::string("no window: ") + what + " (" + SDL_GetError() +
           "); set DISPLAY, or SDL_VIDEODRIVER=offscreen to draw without a display";
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowSettings& settings, std::string& error) {
    // The game installs its own SIGINT/SIGTERM handlers; SDL must not replace them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches are reported as touches; SDL's mouse copies of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = Failure("video could not start");
        return nullptr;
    }
    // From here the destructor cleans up whatever exists, so the early returns below need no steps
    // of their own. It also balances the SDL_InitSubSystem above, which is why the window object
    // is made only after that succeeded.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.openGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        settings.openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // With high DPI allowed, the drawable may have more pixels than the window has points;
    // UpdateDpi and ToPixels convert between the two.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Each side falls back on its own: 800 x 0 opens as 800 x 960.
    const int width = settings.width > 0 ? settings.width : 540;
    const int height = settings.height > 0 ? settings.height : 960;
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width, height, flags);
    if (window->window_ == nullptr) {
        error = Failure("the window could not be made");
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        error = Failure(settings.openGlEs ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context");
        return nullptr;
    }
    // Has to follow the context's creation, since it looks only among libraries that are already
    // loaded.
    PinGraphicsDrivers();
    // Vsync counts only when it was asked for, the call succeeded and the interval reads back as
    // non-zero.
    window->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
    // Otherwise the swap must not wait, as the pacer does that in Swap.
    if (!window->vsync_) SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode{};
    // A rate of 0 means unknown, and FramePacer then uses its default.
    const int rate = SDL_GetWindowDisplayMode(window->window_, &mode) == 0 ? mode.refresh_rate : 0;
    window->pacer_ = FramePacer(rate);
    // The size comes first because UpdateDpi needs the drawable width.
    window->UpdateDrawableSize();
    window->UpdateDpi();
    // The game's clipboard is the desktop's while the window is open.
    Clipboard::SetBackend([](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
                          [] {
                              // SDL allocates this text, so it is copied and then given back with
                              // SDL_free.
                              char* text = SDL_GetClipboardText();
                              std::string copy = text != nullptr ? text : "";
                              SDL_free(text);
                              return copy;
                          });
    return window;
}

SdlWindow::~SdlWindow() {
    // A window whose opening failed before it had a context never installed the backend, so it
    // must leave the clipboard alone.
    if (context_ != nullptr) Clipboard::SetBackend({}, {});
    // The context goes before its window, and both go before the video subsystem.
    if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// With a null `input` the queue is still drained and quit, size and focus are still noted; only
// the input events are thrown away.
void SdlWindow::PumpEvents(std::vector<InputEvent>* input) {
    std::vector<InputEvent> dropped;
    std::vector<InputEvent>& out = input != nullptr ? *input : dropped;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            quitRequested_ = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize();
            if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) UpdateDpi();
            NoteWindowEvent(event.window.event);
            continue;
        }
        NoteAppEvent(event.type);
        Translate(event, out);
    }
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
    // CheckVsync may clear vsync_, and the next line then paces this very frame.
    if (vsync_ && watchVsync_) CheckVsync();
    if (!vsync_) pacer_.Wait();
}

void SdlWindow::CheckVsync() {
    // Some drivers take the swap interval and then do not wait (the offscreen one draws hundreds
    // of frames a second): after a few frames, swaps much faster than the display mean no vsync.
    constexpr int kFramesToWatch = 30;
    const auto now = FramePacer::Clock::now();
    // The first swap only starts the clock, so at the 31st there are 30 whole frames to measure.
    if (vsyncFrames_++ == 0) vsyncWatchStart_ = now;
    if (vsyncFrames_ <= kFramesToWatch) return;
    const double seconds = std::chrono::duration<double>(now - vsyncWatchStart_).count();
    // At 60 frames a second, 30 frames should take 0.5 s; less than 0.25 s, over twice the
    // display's rate, hands the pacing to the pacer.
    if (seconds < 0.5 * kFramesToWatch / pacer_.Rate()) vsync_ = false;
    vsyncFrames_ = 0;
    // One verdict is enough: Swap stops calling this once the flag is off.
    watchVsync_ = false;
}

namespace {

// One bit for each reason to be away, so that ending one does not hide another: unfocused and
// minimised is 3, and restoring leaves 1 until the focus returns.
constexpr unsigned kUnfocused = 1, kMinimised = 2, kBackground = 4;

}  // namespace

void SdlWindow::NoteWindowEvent(int event) {
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            away_ |= kUnfocused;
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            away_ &= ~kUnfocused;
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
        // Hiding shares the minimised bit, so being shown, restored or maximised clears it
        // whichever event set it.
        case SDL_WINDOWEVENT_HIDDEN:
            away_ |= kMinimised;
            return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            away_ &= ~kMinimised;
            return;
        default:
            return;
    }
}

// One change can bring both a "will" and a "did" event; setting or clearing the same bit twice
// changes nothing.
void SdlWindow::NoteAppEvent(unsigned int type) {
    if (type == SDL_APP_WILLENTERBACKGROUND || type == SDL_APP_DIDENTERBACKGROUND) away_ |= kBackground;
    if (type == SDL_APP_WILLENTERFOREGROUND || type == SDL_APP_DIDENTERFOREGROUND) away_ &= ~kBackground;
}

void SdlWindow::WaitForEvents(int milliseconds) {
    // Passing null leaves the event that ended the wait in the queue, so PumpEvents still handles
    // it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
    PumpEvents(nullptr);
    // Coming back is not a late frame.
    pacer_.Restart();
}

void SdlWindow::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    if (drawableWidth_ < 1 || drawableHeight_ < 1) return;  // minimised: keep the last real size
    Screen::SetSize(drawableWidth_, drawableHeight_);
    // A desktop window has no notch or rounded corners: all of it is safe.
    Screen::SetSafeArea(
        Rect{0.0f, 0.0f, static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)});
}

void SdlWindow::UpdateDpi() {
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Drivers without a display (offscreen, some Xvfb setups) report none; keep the default then.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f)) return;
    // The drawable may hold more pixels than the window has points.
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    // A window 540 wide with a drawable 1080 wide has scale 2, so a reported density of 160
    // becomes 320. A width of 0 leaves the density as reported.
    const float scale = width > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(width) : 1.0f;
    Screen::SetDpi(dpi * scale);
}

// Turns window points measured from the top into drawable pixels measured from the bottom, as
// Screen counts them. In a 540 x 960 window with a 1080 x 1920 drawable, (100, 200) becomes (200,
// 1520).
Vector2 SdlWindow::ToPixels(float x, float y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const float scaleX = width > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(width) : 1.0f;
    const float scaleY = height > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(height) : 1.0f;
    return Vector2(x * scaleX, static_cast<float>(drawableHeight_) - y * scaleY);
}

void SdlWindow::Translate(const SDL_Event& event, std::vector<InputEvent>& input) const {
    const auto fx = [](Sint32 v) { return static_cast<float>(v); };
    // No window size is needed here, unlike in ToPixels: y 0.25 on a drawable 1920 high gives
    // 1440.
    const auto finger = [this](const SDL_TouchFingerEvent& touch) {
        // Touch positions are fractions of the surface, from the top.
        return Vector2(touch.x * static_cast<float>(drawableWidth_),
                       (1.0f - touch.y) * static_cast<float>(drawableHeight_));
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Backs up the touch hint set in Open: a mouse event made from a touch is dropped here
            // as well.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const int button = ButtonIndex(event.button.button);
            if (button < 0) return;
            const Vector2 at = ToPixels(fx(event.button.x), fx(event.button.y));
            input.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(button, at)
                                                              : InputEvent::MouseUp(button, at));
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            input.push_back(InputEvent::MouseMove(ToPixels(fx(event.motion.x), fx(event.motion.y))));
            return;
        case SDL_FINGERDOWN:
            input.push_back(
                InputEvent::TouchBegan(static_cast<int>(event.tfinger.fingerId), finger(event.tfinger)));
            return;
        case SDL_FINGERMOTION:
            input.push_back(
                InputEvent::TouchMoved(static_cast<int>(event.tfinger.fingerId), finger(event.tfinger)));
            return;
        case SDL_FINGERUP:
            input.push_back(
                InputEvent::TouchEnded(static_cast<int>(event.tfinger.fingerId), finger(event.tfinger)));
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats the key down event while a key is held; only the first press is passed
            // on.
            if (event.key.repeat != 0) return;
            const Key key = KeyFromScancode(event.key.keysym.scancode);
            // Keys that KeyFromScancode does not know give no event, neither down nor up.
            if (key == Key::None) return;
            input.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
            return;
        }
        default:
            return;
    }
}

}  // namespace engine
