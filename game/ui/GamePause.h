#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

// Stops the game's clock behind a menu: Pause() sets the time scale to 0 and Resume() gives back
// the scale it had. A paused game is resumed when this goes (a level unloaded under its menu).
class GamePause : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    void Pause();
    void Resume();
    bool IsPaused() const { return paused; }

    void OnDestroy() override { Resume(); }

private:
    bool paused = false;
    float scaleBefore = 1.0f;
};
