#pragma once

#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

// The rhythm of a repeated action (an attack, a shred), embedded in the component that acts. The
// owner calls Tick every frame it wants the action; an action begins at most once per Cooldown
// seconds of game time, the first one at once. The action lands with its start, or, with
// ActionDependsOnAnimationEvent, only when the animation calls Perform.
class ActionPerformer {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // Seconds of game time between two action starts.
    float Cooldown = 0.5f;
    // The action lands only through Perform (an animation event), not with its start.
    bool ActionDependsOnAnimationEvent = false;

    // --- hooks ---

    // An action begins (the animation's cue).
    engine::Event<> OnActionAnimationStart;
    // The action lands.
    engine::Event<> OnActionMade;
    // Cooldown was changed through SetCooldown.
    engine::Event<> OnCooldownChanged;

    // Begins an action when its time has come.
    void Tick();
    // The action lands now.
    void Perform();
    void SetCooldown(float newCooldown);

    // Game time from which the next action may begin.
    float NextActionTime() const { return nextActionTime; }

private:
    float nextActionTime = 0.0f;
};
