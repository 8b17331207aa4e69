/*
 * Drives a repeating timed cycle as a routine and hands its eased progress to ApplyMotion, which
 * derived classes override. Play starts the routine afresh, and OnEnable calls it when
 * playOnEnable is set. Each cycle waits out a delay, runs for cycleDuration in game time, then
 * repeats, reverses or ends according to wrapMode.
 */
#include "kit/utilities/motions/ObjectMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/easing/MotionEquations.h"
#include "kit/utilities/routines/Yielders.h"

namespace ZUtilities {

const engine::TypeInfo& ObjectMotion::typeInfo =
    engine::Reflect<ObjectMotion>("ObjectMotion")
        .Base<engine::Component>()
        .Field("playOnEnable", &ObjectMotion::playOnEnable)
        .Field("wrapMode", &ObjectMotion::wrapMode)
        .Field("easingType", &ObjectMotion::easingType)
        .Field("cycleDuration", &ObjectMotion::cycleDuration)
        .Field("firstCycleDelay", &ObjectMotion::firstCycleDelay)
        .Field("newCyclesDelay", &ObjectMotion::newCyclesDelay)
        .Operation("Play", &ObjectMotion::Play)
        .Operation("Stop", &ObjectMotion::Stop)
        .Operation("SetPlayOnEnable", &ObjectMotion::SetPlayOnEnable);

ObjectMotion::ObjectMotion()
    : easingType(MotionType::EaseInOut,
                 EasingEquationsParameters(EasingEquationsParameters::EaseInOutParameters(2))) {}

void ObjectMotion::OnEnable() {
    if (playOnEnable) Play();
}

void ObjectMotion::Play() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    StopRoutine(motionEnum);
    // The delay is drawn anew on each Play, and the first cycle always runs forwards, even if the
    // previous run was stopped while inverted.
    motionEnum = StartRoutine(Cycle(firstCycleDelay.GetRandomValue(), false));
}

void ObjectMotion::Stop() { StopRoutine(motionEnum); }

engine::Routine ObjectMotion::Cycle(float delay, bool inverted) {
    while (true) {
        co_await Yielders::GetWaitForSeconds(delay);
        const float start = engine::Time::GameTime();
        const float end = start + cycleDuration;
        // Progress is elapsed time over duration: 0.2 s into a 0.5 s cycle gives 0.4 before
        // easing. A duration of 0 skips this loop, so the division is never reached.
        while (engine::Time::GameTime() < end) {
            ApplyMotion(
                MotionEquations::GetEaseFloat((engine::Time::GameTime() - start) / cycleDuration, easingType),
                inverted);
            co_await engine::NextFrame{};
        }
        // The mode is read after each cycle, so a change made during play takes effect at the end
        // of the current one.
        if (wrapMode == kPingPong) {
            inverted = !inverted;
        } else if (wrapMode == kLoop) {
            // Clears a reversal left over from ping-pong if the mode was switched while running.
            inverted = false;
        } else {
            co_return;
        }
        delay = newCyclesDelay.GetRandomValue();
    }
}

}  // namespace ZUtilities
