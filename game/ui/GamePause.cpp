/*
 * Freezes the game by setting the global time scale to zero, and remembers the former scale for
 * the way back.
 */
#include "game/ui/GamePause.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

const engine::TypeInfo& GamePause::typeInfo = engine::Reflect<GamePause>("GamePause")
                                                  .Base<engine::Component>()
                                                  .Operation("Pause", &GamePause::Pause)
                                                  .Operation("Resume", &GamePause::Resume);

void GamePause::Pause() {
    // A second Pause would save 0 as the former scale, and Resume would then leave the game
    // frozen.
    if (paused) return;
    scaleBefore = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    paused = true;
}

void GamePause::Resume() {
    if (!paused) return;
    engine::Time::SetTimeScale(scaleBefore);
    paused = false;
}
