#include "engine/input/RecordingInputSource.h"

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

namespace engine {

void RecordingInputSource::Poll(std::vector<InputEvent>& events) {
    if (source_ == nullptr) return;
    const std::size_t first = events.size();
    source_->Poll(events);
    // The frame a script counts in is the one its events are polled in, as here.
    const std::uint64_t frame = Time::FrameCount();
    for (std::size_t i = first; i < events.size(); ++i) {
        recorded_.push_back({frame, events[i], Screen::Width(), Screen::Height()});
    }
}

}  // namespace engine
