#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/TextMesh.h"
#include "kit/utilities/pools/DynamicPool.h"
#include "values/FloatChangeWatch.h"
#include "values/ScriptableFloat.h"

#include <vector>

// "+3" rising over the leader and fading when a value grows: world texts taken from a pool, in
// the value's text colour (white without one).
class FloatingNumbers : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    class TextMeshPool : public ZUtilities::DynamicPool<engine::TextMesh> {
    public:
        static const engine::TypeInfo& typeInfo;
    };

    // --- settings ---
    std::vector<engine::Ref<ScriptableFloat>> values;
    // What the numbers rise from; none: this object.
    engine::Ref<engine::Transform> anchor;
    // Metres above the anchor a number starts.
    engine::Vector3 offset{0.0f, 1.2f, 0.0f};
    // Metres a number rises while it fades, over `duration` seconds.
    float rise = 1.0f;
    float duration = 0.9f;
    TextMeshPool numbersPool;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Watches `newValues` from now on instead.
    void SetValues(std::vector<engine::Ref<ScriptableFloat>> newValues);

    // Shows "+amount" for `value` now.
    void Show(const ScriptableFloat& value, float amount);

private:
    FloatChangeWatch watch_;
};
