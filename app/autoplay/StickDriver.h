#pragma once

#include "engine/math/MathTypes.h"

#include <cstdint>

namespace engine {
class ScriptedInput;
}

namespace autoplay {

// A thumb on the screen: puts the scripted input's presses, moves and releases where a player's
// would go to steer the floating joystick (press, then drag away from the press point) and to
// tap buttons. One event a frame, as a thumb needs a frame to press before it can drag.
class StickDriver {
public:
    // `pressAt` is where the thumb goes down to steer, as a fraction of the screen.
    explicit StickDriver(engine::ScriptedInput& input, engine::Vector2 pressAt = {0.5f, 0.3f});

    // Holds the stick towards `direction` (screen axes, x right, y up; length 0..1 of the full
    // push), `reach` pixels being the full push. Presses first when the thumb is up.
    void Steer(std::uint64_t frame, engine::Vector2 direction, float reach);
    // Lifts the thumb if it is down.
    void LetGo(std::uint64_t frame);
    // Taps `at` (screen pixels): lifts the thumb, presses there, lets go. True on the frame the
    // tap is finished.
    bool Tap(std::uint64_t frame, engine::Vector2 at);

    bool Down() const { return stage_ != Stage::Up; }
    // Steering since at least `frames` frames before `frame`.
    bool SteeringSince(std::uint64_t frame, std::uint64_t frames) const {
        return stage_ == Stage::Steering && pressFrame_ + frames <= frame;
    }

private:
    enum class Stage { Up, Steering, Tapping };
    engine::Vector2 PressPoint() const;

    engine::ScriptedInput& input_;
    engine::Vector2 pressAt_;
    Stage stage_ = Stage::Up;
    // The frame the last event was queued for: a second one that frame waits.
    std::uint64_t lastFrame_ = 0;
    std::uint64_t pressFrame_ = 0;
};

}  // namespace autoplay
