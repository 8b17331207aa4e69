/*
 * Holds the state that concrete motions share: the settings, the host component, the routine
 * handle and the playing flag. Play and Stop here only check initialisation, cancel the running
 * routine and set the flag; a derived class starts the actual movement after the base Play returns
 * true.
 */
#include "kit/utilities/motions/MotionBase.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

#include <utility>

namespace ZUtilities {

const engine::TypeInfo& MotionBase::typeInfo =
    engine::Reflect<MotionBase>("MotionBase")
        .Field("Delay", &MotionBase::Delay)
        .Field("Duration", &MotionBase::Duration)
        .Field("MotionType", &MotionBase::MotionType)
        .Field("MotionTargetIsObjectInitialValue", &MotionBase::MotionTargetIsObjectInitialValue);

MotionBase::MotionBase(float delay, float duration, EasingType motionType,
                       bool motionTargetIsObjectInitialValue)
    : Delay(delay),
      Duration(duration),
      MotionType(std::move(motionType)),
      MotionTargetIsObjectInitialValue(motionTargetIsObjectInitialValue) {}

bool MotionBase::CheckInitialized() const {
    if (isInitialized) return true;
    engine::Log::Error("Motion was not initialized.");
    return false;
}

bool MotionBase::Play(bool immediate) {
    if (!CheckInitialized()) return false;
    // Cancelling first keeps two routines of the same motion from running together after a replay.
    if (player) player->StopRoutine(motionEnumerator);
    // An immediate play has no routine to wait for, so it never counts as playing.
    isPlaying = !immediate;
    return true;
}

bool MotionBase::Stop() {
    if (!CheckInitialized()) return false;
    if (player) player->StopRoutine(motionEnumerator);
    isPlaying = false;
    return true;
}

}  // namespace ZUtilities
