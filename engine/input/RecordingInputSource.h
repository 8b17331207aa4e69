#pragma once

#include "engine/input/InputSource.h"
#include "engine/input/RecordedInputEvent.h"

#include <memory>
#include <vector>

namespace engine {

// Plays another source's events through unchanged and keeps each of them with its frame, so the
// input of a run can be written out as a script afterwards (ScriptedInputWriter). Without a
// source it records nothing.
class RecordingInputSource : public InputSource {
public:
    explicit RecordingInputSource(std::unique_ptr<InputSource> source) : source_(std::move(source)) {}

    void Poll(std::vector<InputEvent>& events) override;

    const std::vector<RecordedInputEvent>& Recorded() const { return recorded_; }

private:
    std::unique_ptr<InputSource> source_;
    std::vector<RecordedInputEvent> recorded_;
};

}  // namespace engine
