#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "kit/utilities/easing/EasingType.h"
#include "kit/utilities/tweens/ZTweenValues.h"

#include <memory>
#include <vector>

namespace ZUtilities {

// A UI rectangle that glides between slots: each move takes on a slot's size, position, scale
// and rotation over `duration`, replacing a glide under way.
class RectToRect : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    std::vector<engine::Ref<engine::RectTransform>> rectsPlaces;
    EasingType easingType;
    // Seconds.
    float duration = 1.0f;

    void Awake() override;

    void GoToRect(int rectIndex);
    void GoToRect(int rectIndex, float customDuration);

private:
    engine::Ref<engine::RectTransform> myRT;
    std::shared_ptr<ZTweeners::ZTween> myTween;
};

}  // namespace ZUtilities
