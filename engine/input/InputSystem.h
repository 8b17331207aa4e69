#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

#include <memory>
#include <vector>

namespace engine {

class Runtime;

// Feeds the Input service: at the first step of every frame it polls its source for the frame's
// events and rebuilds the frame's input from them. Without a source the frame has no events (the
// one-frame flags still clear). One per runtime.
class InputSystem : public RuntimeSystem {
public:
    explicit InputSystem(std::unique_ptr<InputSource> source = nullptr);

    // Adds an input system reading `source` to the runtime and returns it.
    static InputSystem& Install(Runtime& runtime, std::unique_ptr<InputSource> source = nullptr);

    // Replaces the source (none is allowed). Whatever the old source held is let go at the next
    // frame: buttons and keys go up, touches are canceled.
    void SetSource(std::unique_ptr<InputSource> source);
    InputSource* Source() const { return source_.get(); }

    void BeginFrame() override;

private:
    std::unique_ptr<InputSource> source_;
    std::vector<InputEvent> events_;
    bool releaseHeld_ = false;
};

}  // namespace engine
