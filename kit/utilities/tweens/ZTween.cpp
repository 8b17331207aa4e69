/*
 * Runs a tween as a coroutine and offers setters that return the tween for chaining. Terminate
 * only raises onTerminated: stopping the routine is up to a listener, which ZTweenPlayer adds.
 */
#include "kit/utilities/tweens/ZTween.h"

#include "engine/core/Time.h"
#include "kit/utilities/easing/MotionEquations.h"
#include "kit/utilities/routines/Yielders.h"

#include <utility>

namespace ZUtilities::ZTweeners {

namespace {
// A delay this short is none.
constexpr float kNoDelay = 0.01f;
}  // namespace

ZTween& ZTween::SetDelay(float seconds) {
    delay = seconds;
    return *this;
}

ZTween& ZTween::SetEasingType(const EasingType& easing) {
    easingType = easing;
    return *this;
}

ZTween& ZTween::SetOnUpdated(Listener listener) {
    onUpdated.AddListener(std::move(listener));
    return *this;
}

ZTween& ZTween::SetOnCompleted(Listener listener) {
    onCompleted.AddListener(std::move(listener));
    return *this;
}

ZTween& ZTween::SetOnTerminated(Listener listener) {
    onTerminated.AddListener(std::move(listener));
    return *this;
}

void ZTween::Terminate() { onTerminated.Invoke(); }

// The coroutine keeps this shared pointer, so the tween lives as long as its routine.
engine::Routine ZTween::Tweening(std::shared_ptr<ZTween> tween) {
    co_await Yielders::EndOfFrame();
    if (tween->delay > kNoDelay) co_await Yielders::GetWaitForSeconds(tween->delay);
    // Read after the waits, so the delay adds to the duration: delay 0.5 and duration 2 end about
    // 2.5 seconds in.
    const float start = engine::Time::GameTime();
    const float end = start + tween->duration;
    while (true) {
        const float now = engine::Time::GameTime();
        // Tested before the division below, so a zero duration finishes here.
        if (now >= end) {
            tween->Scrub(1.0f);
            tween->onUpdated.Invoke();
            tween->onCompleted.Invoke();
            co_return;
        }
        tween->Scrub(MotionEquations::GetEaseFloat((now - start) / tween->duration, tween->easingType));
        tween->onUpdated.Invoke();
        co_await engine::NextFrame{};
    }
}

}  // namespace ZUtilities::ZTweeners
