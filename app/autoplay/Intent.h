#pragma once

#include "engine/math/MathTypes.h"

#include <string>

namespace autoplay {

// What the bot means to do next, as a player would put it.
struct Intent {
    enum class Action {
        // Walk to `destination` and stop within `reach` of it.
        Walk,
        // Stand still where the leader is (in an area, or while the swarm lifts something).
        Stand,
        // Tap the screen at `tapAt` (a button).
        Tap,
        // Nothing to do: let go of the stick and wait for the game.
        Wait,
    };
    Action action = Action::Wait;
    engine::Vector3 destination{0.0f};
    float reach = 0.5f;
    engine::Vector2 tapAt{0.0f};
    // The log line: "walking to the crumb", "waiting for the swarm to lift the crumb".
    std::string doing;
};

}  // namespace autoplay
