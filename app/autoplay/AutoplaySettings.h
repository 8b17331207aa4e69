#pragma once

#include <optional>

namespace autoplay {

// How the bot plays a run.
struct AutoplaySettings {
    // End the run (status 0) once this many levels are completed. None: play on until the run ends.
    std::optional<int> levels;
    // Seconds of game time without progress after which the bot gives up (status 1).
    double stuckSeconds = 30.0;
};

}  // namespace autoplay
