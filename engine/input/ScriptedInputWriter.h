#pragma once

#include "engine/input/RecordedInputEvent.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes the input a run received (RecordingInputSource) as a scripted-input file that
// ScriptedInputLoader reads back and `--input` plays: the keys, and one pointer (mouse button 0,
// or the first finger down until it lifts, whichever device the run used first), each event at the
// frame it came in. Positions are fractions of the screen they came on, so the script plays on a
// screen of another size (of the same shape); on the same screen each is the fraction that turns
// back into the very same pixel where there is one (else the float next to it), so the replay
// repeats the run. A pointer or key still held when
// the run ended is let go in the frame after its last, so a replay that runs on does not keep
// steering.
class ScriptedInputWriter {
public:
    struct Script {
        std::string text;
        std::size_t events = 0;
        // Events a script cannot play: other fingers, other mouse buttons, the other device.
        std::size_t leftOut = 0;
    };

    // `lastFrame` is the last frame the run played.
    static Script Write(const std::vector<RecordedInputEvent>& recorded, std::uint64_t lastFrame);
    // Writes `text` to `path`, replacing the file; false with the reason in `error`.
    static bool WriteFile(const std::string& path, const std::string& text, std::string& error);
};

}  // namespace engine
