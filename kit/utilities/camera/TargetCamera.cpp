/*
 * Keeps a camera at `offset` from a target by rewriting its position in each LateUpdate while
 * `isTracking` is on. Start snaps straight into the tracking pose, whereas GetInPlaceForTracking
 * runs a routine that glides there and switches tracking on at the end. Both first refresh
 * `offset` from the framed view if one is set, and that has to happen before they move the camera,
 * because the offset is measured from where it stands.
 */
#include "kit/utilities/camera/TargetCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotations.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/routines/Waits.h"
#include "kit/utilities/camera/ZCameraView.h"
#include "kit/utilities/easing/MotionEquations.h"

namespace ZUtilities {

const engine::TypeInfo& TargetCamera::typeInfo =
    engine::Reflect<TargetCamera>("TargetCamera")
        .Base<engine::Component>()
        .Field("isTracking", &TargetCamera::isTracking)
        .Field("target", &TargetCamera::target)
        .Field("followSpeed", &TargetCamera::followSpeed)
        .Field("offset", &TargetCamera::offset)
        .Field("framedView", &TargetCamera::framedView)
        .Operation("StartTracking", &TargetCamera::StartTracking)
        .Operation("StopTracking", &TargetCamera::StopTracking)
        .Operation("GetInPlaceForTracking", &TargetCamera::GetInPlaceForTracking);

// Dereferences `target` unchecked, so callers test it first.
engine::Vector3 TargetCamera::TrackingPlace() const { return target->Position() + offset; }

void TargetCamera::TakeFramedOffset() {
    // A camera at (0, 5, -10) and a view centred at (0, 1, 0) give the offset (0, 4, -10). Without
    // a framed view the configured offset stays.
    if (framedView) offset = GetTransform()->Position() - framedView->GetTransform()->Position();
}

void TargetCamera::Start() {
    if (!isTracking) return;
    TakeFramedOffset();
    if (!target) {
        engine::Log::Error("TargetCamera on '" + GetGameObject()->Name() + "' has no target to track.");
        return;
    }
    GetTransform()->SetPosition(TrackingPlace());
    GetTransform()->LookAt(target->Position());
}

void TargetCamera::LateUpdate() {
    if (!isTracking || !target) return;
    engine::Transform& transform = *GetTransform();
    if (followSpeed <= kRigidFollowSpeed) {
        transform.SetPosition(TrackingPlace());
        return;
    }
    // Scaling by the frame time makes the limit independent of frame rate: a speed of 3 over a
    // 0.02 s frame allows a step of 0.06 units.
    transform.SetPosition(engine::Vectors::MoveTowards(transform.Position(), TrackingPlace(),
                                                       followSpeed * engine::Time::DeltaTime()));
}

void TargetCamera::GetInPlaceForTracking(float duration) {
    if (!target) {
        engine::Log::Error("TargetCamera on '" + GetGameObject()->Name() +
                           "' has no target to get in place for.");
        return;
    }
    TakeFramedOffset();
    // Two glides at once would both write the transform, so the earlier one ends first.
    StopRoutine(gettingInPlaceEnum);
    gettingInPlaceEnum = StartRoutine(GettingInPlace(duration));
}

engine::Routine TargetCamera::GettingInPlace(float duration) {
    engine::Transform& transform = *GetTransform();
    const float start = engine::Time::GameTime();
    const engine::Vector3 startPosition = transform.Position();
    const engine::Quaternion startRotation = transform.Rotation();
    while (engine::Time::GameTime() < start + duration) {
        // The target can vanish between frames; the glide then ends where it is and leaves
        // `isTracking` as it was.
        if (!target) co_return;
        const float e = MotionEquations::EaseInOut((engine::Time::GameTime() - start) / duration, 2);
        const engine::Quaternion tracking = engine::Rotations::LookRotation(-offset);
        // The destination is read again every frame, so the glide still arrives when the target
        // moves meanwhile.
        transform.SetPosition(startPosition + (TrackingPlace() - startPosition) * e);
        transform.SetRotation(engine::Rotations::SlerpUnclamped(startRotation, tracking, e));
        co_await engine::NextFrame{};
    }
    if (!target) co_return;
    // Lands exactly on the pose, which the last eased frame falls short of; a duration of zero or
    // less skips the loop and comes straight here.
    transform.SetPosition(TrackingPlace());
    transform.LookAt(target->Position());
    StartTracking();
}

}  // namespace ZUtilities
