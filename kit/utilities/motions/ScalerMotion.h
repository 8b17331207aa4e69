#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/easing/EasingType.h"

namespace ZUtilities {

// Starts an object hidden at zero scale (with prewarm). Its Show and Hide are kept for content
// that binds them, and do nothing.
class ScalerMotion : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    bool isVisible = false;
    bool prewarm = true;
    engine::Vector3 hidingScale{0.0f};
    float showingDuration = 0.75f;
    EasingType showEasingType;
    EasingType hideEasingType;
    engine::Vector3 normalScale{1.0f};

    ScalerMotion();

    void Start() override;
    void Show() {}
    void Hide() {}
};

}  // namespace ZUtilities
