/*
 * Turns one frame's events into button, key, pointer and touch state for readers to query. Apply
 * passes each event to the key, touch or mouse handler, which updates what is held and sets the
 * one-frame down and up flags when that changes. Mouse and touch share button 0 and pointer_, and
 * primaryFinger_ decides which of them may change these. Fingers are updated as events arrive, but
 * the list from Touches() is rebuilt in EndFrame and is out of date until then.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

namespace {

bool ValidButton(int button) { return button >= 0 && button < InputState::kMouseButtons; }

// Call only with a key that passed IsKey: the bitsets' operator[] does not check its range.
std::size_t KeyIndex(Key key) { return static_cast<std::size_t>(key); }

}  // namespace

void InputState::BeginFrame() {
    for (ButtonState& button : buttons_) button.down = button.up = false;
    keysDown_.reset();
    keysUp_.reset();
    // Lifted fingers stay listed until here, so that EndFrame can report them once as Ended or
    // Canceled.
    std::erase_if(fingers_, [](const Finger& finger) { return !finger.Live(); });
    for (Finger& finger : fingers_) {
        // Later moves change position but not frameStart, so several moves in one frame add up to
        // one delta: x going from 10 to 12 to 15 gives 5.
        finger.frameStart = finger.position;
        finger.began = false;
    }
}

void InputState::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            ApplyKey(event);
            return;
        default:
            break;
    }
    if (event.device == InputEvent::Device::Touch) {
        ApplyTouch(event);
    } else {
        ApplyMouse(event);
    }
}

// The button loop lets go of button 0 even if a finger pressed it, so that finger must lose the
// pointer too. Canceled fingers stay in the list for EndFrame to report.
void InputState::ReleaseAll() {
    for (ButtonState& button : buttons_) Release(button);
    primaryFinger_.reset();
    for (Finger& finger : fingers_) {
        if (finger.Live()) finger.canceled = true;
    }
    // Merged before keysHeld_ is cleared, or the keys to report would be lost.
    keysUp_ |= keysHeld_;
    keysHeld_.reset();
}

void InputState::EndFrame() {
    touches_.clear();
    for (const Finger& finger : fingers_) {
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        // A new finger has no earlier position to measure from, so movement within its first frame
        // changes position but gives no delta.
        touch.deltaPosition = finger.began ? Vector2(0.0f) : finger.position - finger.frameStart;
        // The order of the tests is the priority. A finger that touches down and lifts within one
        // frame has both began and ended set, and reports Ended.
        if (finger.canceled) {
            touch.phase = TouchPhase::Canceled;
        } else if (finger.ended) {
            touch.phase = TouchPhase::Ended;
        } else if (finger.began) {
            touch.phase = TouchPhase::Began;
        } else if (finger.position != finger.frameStart) {
            touch.phase = TouchPhase::Moved;
        } else {
            touch.phase = TouchPhase::Stationary;
        }
        touches_.push_back(touch);
    }
}

void InputState::ApplyMouse(const InputEvent& event) {
    // While a finger holds the primary pointer, the mouse may still use its other buttons but
    // neither moves the pointer nor presses button 0.
    const bool fingerHoldsPointer = primaryFinger_.has_value();
    const bool movesPointer = !fingerHoldsPointer;
    switch (event.type) {
        case InputEvent::Type::PointerMove:
            if (movesPointer) pointer_ = event.position;
            return;
        case InputEvent::Type::PointerDown:
            if (!ValidButton(event.id) || (event.id == 0 && fingerHoldsPointer)) return;
            if (movesPointer) pointer_ = event.position;
            Press(buttons_[event.id]);
            return;
        case InputEvent::Type::PointerUp:
        case InputEvent::Type::PointerCancel:
            if (!ValidButton(event.id) || (event.id == 0 && fingerHoldsPointer)) return;
            if (movesPointer && event.type == InputEvent::Type::PointerUp) pointer_ = event.position;
            Release(buttons_[event.id]);
            return;
        default:
            return;
    }
}

void InputState::ApplyTouch(const InputEvent& event) {
    Finger* finger = LiveFinger(event.id);
    const bool primary = primaryFinger_ == event.id && finger != nullptr;
    switch (event.type) {
        case InputEvent::Type::PointerDown:
            // A second down of a finger that is already down is only a move.
            if (finger != nullptr) {
                finger->position = event.position;
                if (primary) pointer_ = event.position;
                return;
            }
            // A finger that lifted and touches again in the same frame gets a second entry beside
            // its ended one, so two touches can share an id for that frame.
            fingers_.push_back({event.id, event.position, event.position, true, false, false});
            // With mouse button 0 held, the finger is tracked as a touch only. It does not gain
            // the pointer later, since this runs only on its first down.
            if (!primaryFinger_ && !buttons_[0].held) {
                primaryFinger_ = event.id;
                pointer_ = event.position;
                Press(buttons_[0]);
            }
            return;
        case InputEvent::Type::PointerMove:
            if (finger == nullptr) return;
            finger->position = event.position;
            if (primary) pointer_ = event.position;
            return;
        case InputEvent::Type::PointerUp:
        case InputEvent::Type::PointerCancel:
            if (finger == nullptr) return;
            if (event.type == InputEvent::Type::PointerUp) {
                finger->position = event.position;
                finger->ended = true;
            } else {
                finger->canceled = true;
            }
            if (!primary) return;
            // For a cancel this is the last position known, not the one in the event.
            pointer_ = finger->position;
            primaryFinger_.reset();
            Release(buttons_[0]);
            return;
        default:
            return;
    }
}

void InputState::ApplyKey(const InputEvent& event) {
    if (!IsKey(event.key)) return;
    const std::size_t index = KeyIndex(event.key);
    if (event.type == InputEvent::Type::KeyDown) {
        if (keysHeld_[index]) return;
        keysHeld_[index] = true;
        keysDown_[index] = true;
        return;
    }
    if (!keysHeld_[index]) return;
    keysHeld_[index] = false;
    keysUp_[index] = true;
}

void InputState::Press(ButtonState& button) {
    if (button.held) return;
    button.held = true;
    button.down = true;
}

void InputState::Release(ButtonState& button) {
    if (!button.held) return;
    button.held = false;
    button.up = true;
}

// Skips fingers that ended or were canceled this frame. The result points into fingers_, so adding
// to or erasing from that vector can invalidate it.
InputState::Finger* InputState::LiveFinger(int id) {
    auto found = std::find_if(fingers_.begin(), fingers_.end(),
                              [id](const Finger& finger) { return finger.id == id && finger.Live(); });
    return found == fingers_.end() ? nullptr : &*found;
}

bool InputState::Button(int button) const { return ValidButton(button) && buttons_[button].held; }

bool InputState::ButtonDown(int button) const { return ValidButton(button) && buttons_[button].down; }

bool InputState::ButtonUp(int button) const { return ValidButton(button) && buttons_[button].up; }

bool InputState::KeyHeld(Key key) const { return IsKey(key) && keysHeld_[KeyIndex(key)]; }

bool InputState::KeyDown(Key key) const { return IsKey(key) && keysDown_[KeyIndex(key)]; }

bool InputState::KeyUp(Key key) const { return IsKey(key) && keysUp_[KeyIndex(key)]; }

bool InputState::AnyHeld() const {
    if (keysHeld_.any()) return true;
    for (const ButtonState& button : buttons_) {
        if (button.held) return true;
    }
    return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& finger) { return finger.Live(); });
}

}  // namespace engine
