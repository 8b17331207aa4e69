#pragma once

#include "engine/input/Key.h"
#include "engine/math/MathTypes.h"

namespace engine {

// One thing that happened to a device, as a source reports it. Positions are screen pixels with
// the origin at the bottom-left corner and y up (a source whose platform counts from the top
// flips y before reporting).
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp };
    enum class Device { Mouse, Touch };

    Type type = Type::PointerMove;
    Device device = Device::Mouse;
    int id = 0;              // Mouse: the button (0 primary, 1 secondary, 2 middle). Touch: the finger id.
    Vector2 position{0.0f};  // pointer events; ignored by PointerCancel
    Key key = Key::None;     // key events

    static InputEvent MouseDown(int button, Vector2 at) {
        return {Type::PointerDown, Device::Mouse, button, at};
    }
    static InputEvent MouseMove(Vector2 at) { return {Type::PointerMove, Device::Mouse, 0, at}; }
    static InputEvent MouseUp(int button, Vector2 at) { return {Type::PointerUp, Device::Mouse, button, at}; }
    static InputEvent TouchBegan(int finger, Vector2 at) {
        return {Type::PointerDown, Device::Touch, finger, at};
    }
    static InputEvent TouchMoved(int finger, Vector2 at) {
        return {Type::PointerMove, Device::Touch, finger, at};
    }
    static InputEvent TouchEnded(int finger, Vector2 at) {
        return {Type::PointerUp, Device::Touch, finger, at};
    }
    static InputEvent TouchCanceled(int finger) {
        return {Type::PointerCancel, Device::Touch, finger, Vector2(0.0f)};
    }
    static InputEvent KeyDown(Key key) { return {Type::KeyDown, Device::Mouse, 0, Vector2(0.0f), key}; }
    static InputEvent KeyUp(Key key) { return {Type::KeyUp, Device::Mouse, 0, Vector2(0.0f), key}; }
};

}  // namespace engine
