#pragma once

#include "engine/events/StaticCallbackList.h"

#include <string>

// The level being played, as the game's components see it. The flow manager owns the number and
// sets it here whenever it changes, so per-level storage keys can be built without reaching into
// the application layer. 1 until set, and again after the runtime shuts down.
class LevelContext {
public:
    static int CurrentLevelNumber() { return currentLevelNumber; }
    static void SetCurrentLevelNumber(int levelNumber) { currentLevelNumber = levelNumber; }

    // "<level>_" for keys tied to the level.
    static std::string LevelKeyPrefix();

    // Raised by the flow manager with the number of the level whose load it has just asked for
    // (the scene is not loaded yet). Emptied at runtime shutdown.
    static inline engine::StaticCallbackList<int> OnLevelStarted;

    // Raised by the flow manager with the completed level's number, after it has stored the next
    // one. Game code that resets per-level state listens here; emptied at runtime shutdown.
    static inline engine::StaticCallbackList<int> OnLevelCompleted;

private:
    static inline int currentLevelNumber = 1;
};
