/*
 * Eases a transform's local scale to TargetScale, either at once or through a routine run on the
 * host component. Initialize supplies the host and the transform, Play cancels the previous run
 * through MotionBase and starts Scaling, and Scaling clears the playing flag once the target is
 * reached.
 */
#include "kit/utilities/motions/ScaleMotion.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/easing/MotionEquations.h"
#include "kit/utilities/routines/Yielders.h"

namespace ZUtilities {

const engine::TypeInfo& ScaleMotion::typeInfo = engine::Reflect<ScaleMotion>("ScaleMotion")
                                                    .Base<MotionBase>()
                                                    .Field("TargetScale", &ScaleMotion::TargetScale);

ScaleMotion::ScaleMotion(float delay, float duration, EasingType motionType,
                         bool motionTargetIsObjectInitialValue, const engine::Vector3& targetScale)
    : MotionBase(delay, duration, std::move(motionType), motionTargetIsObjectInitialValue),
      TargetScale(targetScale) {}

void ScaleMotion::Initialize(engine::Component* motionPlayer, engine::Transform* motionTransform) {
    player = motionPlayer;
    transform = motionTransform;
    // Captures the scale before any motion changes it; a later Initialize would capture whatever
    // scale the object has by then.
    if (MotionTargetIsObjectInitialValue && motionTransform != nullptr)
        TargetScale = motionTransform->LocalScale();
    isInitialized = true;
}

bool ScaleMotion::Play(bool immediate) {
    // The base call must come first: it refuses an uninitialised motion and stops the old routine
    // before its handle is overwritten below.
    if (!MotionBase::Play(immediate)) return false;
    if (immediate) {
        if (transform) transform->SetLocalScale(TargetScale);
        return true;
    }
    if (player) motionEnumerator = player->StartRoutine(Scaling());
    return true;
}

// The routine reads this object's members as it runs, so the motion must stay alive and in place
// until it ends or is stopped.
engine::Routine ScaleMotion::Scaling() {
    if (Delay > 0.0f) co_await Yielders::GetWaitForSeconds(Delay);
    if (!transform) co_return;
    const float start = engine::Time::GameTime();
    const float end = start + Duration;
    // Taken after the delay, so the motion starts from the scale at that moment. From 1 to a
    // target of 3, an eased value of 0.25 gives 1.5.
    const engine::Vector3 from = transform->LocalScale();
    while (engine::Time::GameTime() < end) {
        const float e =
            MotionEquations::GetEaseFloat((engine::Time::GameTime() - start) / Duration, MotionType);
        if (transform) transform->SetLocalScale(from + (TargetScale - from) * e);
        co_await engine::NextFrame{};
    }
    // The loop ends before progress reaches 1, so the exact target is set here; with a Duration of
    // 0 this is the only step.
    if (transform) transform->SetLocalScale(TargetScale);
    isPlaying = false;
}

}  // namespace ZUtilities
