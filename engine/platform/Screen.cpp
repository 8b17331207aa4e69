/*
 * Keeps one process-wide record of the screen, made on first use with the default values. The
 * setters for size and density check their input and leave the record as it was when they refuse
 * it. The safe area is worked out from the current size at each read until one is set.
 */
#include "engine/platform/Screen.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace engine {

namespace {

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
constexpr float kDefaultDpi = 420.0f;

struct ScreenState {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    float dpi = kDefaultDpi;
    bool hasOwnSafeArea = false;
    Rect safeArea{};
};

ScreenState& CurrentScreen() {
    static ScreenState state;
    return state;
}

const StaticReset screenReset{[] { Screen::Reset(); }};

}  // namespace

int Screen::Width() { return CurrentScreen().width; }

int Screen::Height() { return CurrentScreen().height; }

float Screen::Dpi() { return CurrentScreen().dpi; }

Rect Screen::SafeArea() {
    const ScreenState& state = CurrentScreen();
    if (state.hasOwnSafeArea) return state.safeArea;
    return Rect{0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)};
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen::SetSize: the size must be at least 1 x 1 pixels, got " + std::to_string(width) +
                   " x " + std::to_string(height) + ".");
        return;
    }
    CurrentScreen().width = width;
    CurrentScreen().height = height;
}

void Screen::SetDpi(float dpi) {
    // Written as a negation so that NaN is refused too.
    if (!(dpi > 0.0f)) {
        Log::Error("Screen::SetDpi: dots per inch must be above 0, got " + std::to_string(dpi) + ".");
        return;
    }
    CurrentScreen().dpi = dpi;
}

void Screen::SetSafeArea(const Rect& safeArea) {
    // From here on SetSize no longer changes the safe area; another call or Reset does.
    CurrentScreen().safeArea = safeArea;
    CurrentScreen().hasOwnSafeArea = true;
}

// Also drops a safe area that was set, so it follows the size again.
void Screen::Reset() { CurrentScreen() = ScreenState{}; }

}  // namespace engine
