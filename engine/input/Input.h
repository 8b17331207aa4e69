#pragma once

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/MathTypes.h"

namespace engine {

class InputState;

// The input service game code reads: the primary pointer, the touches and the keys, as they are
// during the current frame. The input system fills it at the frame's first step, so everything
// read here stays the same for the rest of the frame. With no input system installed nothing is
// ever held.
//
// The primary pointer is mouse button 0, or on a touch screen the first finger; a finger that is
// the primary pointer is also one of the touches, while the mouse makes no touches. Positions are
// screen pixels with the origin at the bottom-left corner and y up.
class Input {
public:
    // Mouse buttons 0 (primary pointer), 1 (secondary) and 2 (middle); any other is never held.
    static bool GetMouseButton(int button);
    // The button went down this frame (true for exactly one frame per press).
    static bool GetMouseButtonDown(int button);
    // The button went up this frame (true for exactly one frame per release).
    static bool GetMouseButtonUp(int button);
    // Where the primary pointer is (or last was); (0, 0) before any pointer was seen.
    static Vector2 MousePosition();

    // Fingers on the screen this frame, including those that ended or were canceled this frame.
    static int TouchCount();
    // The touch at `index` (0 to TouchCount() - 1), in the order the fingers touched down. Out of
    // range: an error is logged and a default touch returned.
    static Touch GetTouch(int index);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Any key or mouse button held, or any finger on the screen.
    static bool AnyKey();

    // Nothing held, no touches, pointer at (0, 0); the runtime does this through StaticState.
    static void Reset();

private:
    friend class InputSystem;
    static InputState& State();
};

}  // namespace engine
