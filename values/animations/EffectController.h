#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"

#include <vector>

// The trail and sparkles that ride on the first unit of a flight.
class EffectController : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<engine::ParticleEffect> mainPS;
    std::vector<engine::Ref<engine::TrailRenderer>> trailRenderers;
    // Seconds the effect lingers after its last burst.
    float maximumLifeTime = 1.0f;

    void StopPS();
    void EmitPS(int count);
    void ClearTrail();
    // Every trail's length, seconds.
    void SetTrailTime(float time);
    // Trails in `c`; sparkles in `c` at alpha 0.6 or half way to white at alpha 0.5, at random.
    void SetColor(const engine::Color& c);
    float GetMaximumLifetime() const { return maximumLifeTime; }
};
