#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/MathTypes.h"

#include <bitset>
#include <optional>
#include <vector>

namespace engine {

// What the devices look like during one frame, built from the frame's events:
//   BeginFrame(); Apply(event)...; EndFrame();
// Between EndFrame and the next BeginFrame it does not change, so every reader in a frame sees the
// same thing.
//
// The primary pointer is mouse button 0, or the first finger that touches the screen while nothing
// holds the pointer; it stays that finger until the finger lifts, and other fingers never take it
// over. Its position follows that finger, or the mouse while no finger holds it. Mouse input makes
// no touches. A down and an up within one frame count as both went-down and went-up, and the
// button is not held afterwards.
class InputState {
public:
    static constexpr int kMouseButtons = 3;

    // Ends the previous frame's one-frame flags and removes touches that ended or were canceled.
    void BeginFrame();
    // Applies one event. Events that make no sense (an up of a button not held, a move of a finger
    // not down, an unknown button or key) change nothing.
    void Apply(const InputEvent& event);
    // Lets go of everything held, as if each button and key went up and each touch was canceled;
    // used when the source changes so nothing stays held forever.
    void ReleaseAll();
    // Works out the touches' phases and deltas for the frame.
    void EndFrame();

    bool Button(int button) const;
    bool ButtonDown(int button) const;
    bool ButtonUp(int button) const;
    // Screen pixels, origin bottom-left, y up; (0, 0) until a pointer has been seen.
    Vector2 PointerPosition() const { return pointer_; }
    // Whether a finger (not the mouse) holds the primary pointer.
    bool PointerIsTouch() const { return primaryFinger_.has_value(); }
    // In the order the fingers touched down.
    const std::vector<Touch>& Touches() const { return touches_; }

    bool KeyHeld(Key key) const;
    bool KeyDown(Key key) const;
    bool KeyUp(Key key) const;
    // Any key or mouse button held, or a finger on the screen.
    bool AnyHeld() const;

private:
    struct Finger {
        int id = 0;
        Vector2 position{0.0f};
        Vector2 frameStart{0.0f};  // position when the frame began, for the delta
        bool began = false, ended = false, canceled = false;
        bool Live() const { return !ended && !canceled; }
    };
    struct ButtonState {
        bool held = false, down = false, up = false;
    };

    void ApplyMouse(const InputEvent& event);
    void ApplyTouch(const InputEvent& event);
    void ApplyKey(const InputEvent& event);
    void Press(ButtonState& button);
    void Release(ButtonState& button);
    Finger* LiveFinger(int id);

    ButtonState buttons_[kMouseButtons];
    Vector2 pointer_{0.0f};
    std::optional<int> primaryFinger_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::bitset<kKeyCount> keysHeld_, keysDown_, keysUp_;
};

}  // namespace engine
