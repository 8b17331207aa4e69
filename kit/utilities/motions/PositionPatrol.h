#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// Bobs its object about where it started, each axis along a curve, once a second.
class PositionPatrol : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    struct AxisMotion {
        static const engine::TypeInfo& typeInfo;
        bool enabled = false;
        float scale = 1.0f;
        engine::AnimationCurve curve;
    };

    AxisMotion xMotion;
    AxisMotion yMotion;
    AxisMotion zMotion;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 originalLocalPos{0.0f};
};

}  // namespace ZUtilities
