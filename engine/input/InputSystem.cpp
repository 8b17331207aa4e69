/*
 * Clears and refills one event list each frame, then applies it to the shared Input::State()
 * between that state's BeginFrame and EndFrame.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"

namespace engine {

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : source_(std::move(source)) {}

InputSystem& InputSystem::Install(Runtime& runtime, std::unique_ptr<InputSource> source) {
    return *runtime.AddSystem(std::make_unique<InputSystem>(std::move(source)));
}

void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
    source_ = std::move(source);
    releaseHeld_ = true;
}

void InputSystem::BeginFrame() {
    events_.clear();
    if (source_ != nullptr) source_->Poll(events_);

    InputState& state = Input::State();
    state.BeginFrame();
    // Must come after state.BeginFrame, which would wipe the up flags, and before the new events,
    // whose presses it would otherwise release.
    if (releaseHeld_) {
        state.ReleaseAll();
        releaseHeld_ = false;
    }
    for (const InputEvent& event : events_) state.Apply(event);
    state.EndFrame();
}

}  // namespace engine
