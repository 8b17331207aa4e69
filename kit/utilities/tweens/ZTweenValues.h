#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/RectTransform.h"
#include "kit/utilities/tweens/ZTween.h"

#include <functional>

namespace ZUtilities::ZTweeners {

// A tween of one kind of value, interpolated without clamping from its start to its target. With
// `write` set, each update also puts CurValue where it belongs (a transform's scale, say).
template <class T>
class ZTweenValue : public ZTween {
public:
    ZTweenValue(const T& start, const T& target, float duration)
        : ZTween(duration), startValue(start), targetValue(target), curValue(start) {}

    const T& CurValue() const { return curValue; }
    void Scrub(float t) override {
        curValue = Lerp(startValue, targetValue, t);
        if (write) write(curValue);
    }

    T startValue;
    T targetValue;
    std::function<void(const T&)> write;

private:
    static T Lerp(const T& a, const T& b, float t);
    T curValue;
};

using ZTweenFloat = ZTweenValue<float>;
using ZTweenVector3 = ZTweenValue<engine::Vector3>;
using ZTweenQuaternion = ZTweenValue<engine::Quaternion>;

// A UI rectangle taking on another's size, position, scale and rotation: the start is what the
// rectangle had when the tween was made, the target is read afresh on every update.
class ZTweenRect : public ZTween {
public:
    ZTweenRect(engine::RectTransform* rect, engine::RectTransform* target, float duration);
    void Scrub(float t) override;

    engine::Ref<engine::RectTransform> myRT;
    engine::Ref<engine::RectTransform> targetRT;
    engine::Vector2 targetSize{0.0f};
    engine::Vector2 startSizeDelta{0.0f};
    engine::Vector3 startPosition{0.0f};
    engine::Vector3 startLocalScale{1.0f};
    engine::Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace ZUtilities::ZTweeners
