/*
 * Forwards a flight's effect commands to one particle system and a list of trails, skipping
 * references that are not set.
 */
#include "values/animations/EffectController.h"

#include "engine/reflect/Reflect.h"

const engine::TypeInfo& EffectController::typeInfo =
    engine::Reflect<EffectController>("EffectController")
        .Base<engine::Component>()
        .Field("mainPS", &EffectController::mainPS)
        .Field("trailRenderers", &EffectController::trailRenderers)
        .Field("maximumLifeTime", &EffectController::maximumLifeTime);

void EffectController::StopPS() {
    if (mainPS) mainPS->Stop();
}

void EffectController::EmitPS(int count) {
    if (mainPS) mainPS->Emit(count);
}

void EffectController::ClearTrail() {
    for (const engine::Ref<engine::TrailRenderer>& trail : trailRenderers) {
        if (trail) trail->Clear();
    }
}

void EffectController::SetTrailTime(float time) {
    for (const engine::Ref<engine::TrailRenderer>& trail : trailRenderers) {
        if (trail) trail->SetTime(time);
    }
}

void EffectController::SetColor(const engine::Color& c) {
    for (const engine::Ref<engine::TrailRenderer>& trail : trailRenderers) {
        if (trail) trail->SetColor(c);
    }
    if (!mainPS) return;
    // The alpha of `c` is not used for the sparkles. The light end moves each channel half way to
    // 1: a red of 0.2 becomes 0.2 + 0.8 * 0.5 = 0.6, and a channel already at 1 stays there.
    const engine::Color deep(c.r, c.g, c.b, 0.6f);
    const engine::Color light(c.r + (1.0f - c.r) * 0.5f, c.g + (1.0f - c.g) * 0.5f, c.b + (1.0f - c.b) * 0.5f,
                              0.5f);
    mainPS->SetStartColors(deep, light);
}
