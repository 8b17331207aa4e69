/*
 * Answers input queries by forwarding them to one shared InputState, which is built on first use
 * and put back to its defaults by Reset.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/input/InputState.h"

#include <string>

namespace engine {

namespace {

const StaticReset inputReset{[] { Input::Reset(); }};

}  // namespace

// A local static, so the state exists even if the first call comes during another file's static
// initialization.
InputState& Input::State() {
    static InputState state;
    return state;
}

bool Input::GetMouseButton(int button) { return State().Button(button); }

bool Input::GetMouseButtonDown(int button) { return State().ButtonDown(button); }

bool Input::GetMouseButtonUp(int button) { return State().ButtonUp(button); }

Vector2 Input::MousePosition() { return State().PointerPosition(); }

int Input::TouchCount() { return static_cast<int>(State().Touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = State().Touches();
    // With two touches, 0 and 1 pass, while -1 and 2 are logged.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch: there is no touch " + std::to_string(index) + "; TouchCount() is " +
                   std::to_string(touches.size()) + ".");
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetKey(Key key) { return State().KeyHeld(key); }

bool Input::GetKeyDown(Key key) { return State().KeyDown(key); }

bool Input::GetKeyUp(Key key) { return State().KeyUp(key); }

bool Input::AnyKey() { return State().AnyHeld(); }

// Assigns into the same object, so references obtained from State() stay valid.
void Input::Reset() { State() = InputState{}; }

}  // namespace engine
