#pragma once

#include "app/autoplay/LevelView.h"

namespace engine {
class Runtime;
}

namespace autoplay {

// Reads the running level into a LevelView: where the leader, the lying ants, the carryables,
// the areas with what they still ask for and the goal are, and whether the level-completed panel
// and its Next button are up. Only what a player can see on the screen is read.
class LevelReader {
public:
    static LevelView Read(const engine::Runtime& runtime);
};

}  // namespace autoplay
