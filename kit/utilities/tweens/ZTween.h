#pragma once

#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "kit/utilities/easing/EasingType.h"

#include <functional>
#include <memory>

namespace ZUtilities::ZTweeners {

// One value moving from where it was to a target over a duration: made and started at once by
// ZTweener, and returned so that the caller can still set a delay, an easing and listeners in the
// same frame (the tween waits for the end of the frame before its first step).
class ZTween {
public:
    using Listener = std::function<void()>;

    explicit ZTween(float duration) : duration(duration) {}
    virtual ~ZTween() = default;
    ZTween(const ZTween&) = delete;
    ZTween& operator=(const ZTween&) = delete;

    // Seconds.
    float duration = 0.0f;
    float delay = 0.0f;
    EasingType easingType{MotionType::Linear, EasingEquationsParameters()};

    // After every update of the value.
    engine::Event<> onUpdated;
    // Once, when the tween has reached its end.
    engine::Event<> onCompleted;
    // When Terminate is called.
    engine::Event<> onTerminated;

    // Sets the value for eased progress t (any real number: back and elastic easings leave 0..1).
    virtual void Scrub(float t) = 0;

    ZTween& SetDelay(float seconds);
    ZTween& SetEasingType(const EasingType& easing);
    ZTween& SetOnUpdated(Listener listener);
    ZTween& SetOnCompleted(Listener listener);
    ZTween& SetOnTerminated(Listener listener);
    // Stops the tween where its last update left the value, without onCompleted.
    void Terminate();

    // The tween's routine: end of frame, the delay, then one eased update per frame.
    static engine::Routine Tweening(std::shared_ptr<ZTween> tween);
};

}  // namespace ZUtilities::ZTweeners
