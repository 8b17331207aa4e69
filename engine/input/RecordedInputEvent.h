#pragma once

#include "engine/input/InputEvent.h"

#include <cstdint>

namespace engine {

// One input event as a run received it: the frame it came in and the screen it was on, so it can
// be written back as a script that plays on any screen.
struct RecordedInputEvent {
    std::uint64_t frame = 0;
    InputEvent event;
    int screenWidth = 0;
    int screenHeight = 0;
};

}  // namespace engine
