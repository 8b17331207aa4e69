#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The device screen as the game sees it: pixel size, density and the safe area (the part not
// covered by notches and rounded corners). Headless runs set it by hand; the window feeds the real
// values. Until told otherwise it is a portrait phone: 1080 x 1920 pixels at 420 dots per inch.
class Screen {
public:
    // Width and height in pixels.
    static int Width();
    static int Height();
    // Dots per inch.
    static float Dpi();
    // The safe area in pixels (x, y from the bottom-left corner, y up like the pointer). It is the
    // whole screen, following SetSize, until SetSafeArea sets one of its own.
    static Rect SafeArea();

    // Sizes below one pixel are refused with an error.
    static void SetSize(int width, int height);
    // A density of zero or below is refused with an error.
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& safeArea);

    // Back to the portrait phone; the runtime does this through StaticState when it shuts down.
    static void Reset();
};

}  // namespace engine
