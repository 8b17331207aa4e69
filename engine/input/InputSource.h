#pragma once

#include "engine/input/InputEvent.h"

#include <vector>

namespace engine {

// Where the input service gets its events: the window's SDL events, or a script. The input system
// polls its source once per frame, at the frame's first step.
//
// A source reports what the devices did since it was last polled, oldest first. Mouse and touch
// are reported apart: a platform that also turns touches into mouse events (SDL does) drops those
// copies, since the service makes the first finger the primary pointer itself. Repeated key-down
// events of a held key may be reported or not; the service ignores them.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends this frame's events to `events`.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace engine
