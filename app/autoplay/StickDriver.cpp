/*
 * Turns requests to steer or tap into press, move and release events on the scripted input. Steer,
 * LetGo and Tap share one stage and the last frame used, so a call for a frame already spent does
 * nothing and a single call queues at most one event. Callers repeat the call with rising frame
 * numbers until the gesture has run its course.
 */
#include "app/autoplay/StickDriver.h"

#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"

#include <glm/geometric.hpp>

namespace autoplay {

StickDriver::StickDriver(engine::ScriptedInput& input, engine::Vector2 pressAt)
    : input_(input), pressAt_(pressAt) {}

engine::Vector2 StickDriver::PressPoint() const {
    return pressAt_ * engine::Vector2(static_cast<float>(engine::Screen::Width()),
                                      static_cast<float>(engine::Screen::Height()));
}

void StickDriver::Steer(std::uint64_t frame, engine::Vector2 direction, float reach) {
    if (frame <= lastFrame_) return;
    lastFrame_ = frame;
    const int at = static_cast<int>(frame);
    if (stage_ == Stage::Tapping) {
        input_.ReleaseAt(at);
        stage_ = Stage::Up;
        return;
    }
    if (stage_ == Stage::Up) {
        input_.PressAt(at, PressPoint());
        stage_ = Stage::Steering;
        pressFrame_ = frame;
        return;
    }
    const float length = glm::length(direction);
    if (length > 1.0f) direction /= length;
    input_.MoveAt(at, PressPoint() + direction * reach);
}

void StickDriver::LetGo(std::uint64_t frame) {
    if (stage_ == Stage::Up || frame <= lastFrame_) return;
    lastFrame_ = frame;
    input_.ReleaseAt(static_cast<int>(frame));
    stage_ = Stage::Up;
}

bool StickDriver::Tap(std::uint64_t frame, engine::Vector2 at) {
    if (frame <= lastFrame_) return false;
    if (stage_ == Stage::Steering) {
        // LetGo has to run before lastFrame_ is set here, or it would take the frame as spent.
        // From steering, calls on frames 10, 11 and 12 release, press and finish the tap.
        LetGo(frame);
        return false;
    }
    lastFrame_ = frame;
    if (stage_ == Stage::Up) {
        input_.PressAt(static_cast<int>(frame), at);
        stage_ = Stage::Tapping;
        return false;
    }
    input_.ReleaseAt(static_cast<int>(frame), at);
    stage_ = Stage::Up;
    return true;
}

}  // namespace autoplay
