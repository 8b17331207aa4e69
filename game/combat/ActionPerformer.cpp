/*
 * Paces a repeated action against game time: Tick fires the start hook, lands the action unless an
 * animation is to call Perform, then moves nextActionTime on.
 */
#include "game/combat/ActionPerformer.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

const engine::TypeInfo& ActionPerformer::typeInfo =
    engine::Reflect<ActionPerformer>("ActionPerformer")
        .Field("Cooldown", &ActionPerformer::Cooldown)
        .Field("ActionDependsOnAnimationEvent", &ActionPerformer::ActionDependsOnAnimationEvent)
        .Hook("OnActionAnimationStart", &ActionPerformer::OnActionAnimationStart)
        .Hook("OnActionMade", &ActionPerformer::OnActionMade)
        .Hook("OnCooldownChanged", &ActionPerformer::OnCooldownChanged);

void ActionPerformer::Tick() {
    const float now = engine::Time::GameTime();
    // With Cooldown 0.5, a start at 10.0 blocks ticks until 10.5.
    if (now < nextActionTime) return;
    OnActionAnimationStart.Invoke();
    if (!ActionDependsOnAnimationEvent) OnActionMade.Invoke();
    // After the hooks, so a cooldown changed by one of their listeners paces this very action.
    nextActionTime = now + Cooldown;
}

void ActionPerformer::Perform() { OnActionMade.Invoke(); }

void ActionPerformer::SetCooldown(float newCooldown) {
    // nextActionTime stays as it is, so a wait already running keeps its old end.
    Cooldown = newCooldown;
    OnCooldownChanged.Invoke();
}
