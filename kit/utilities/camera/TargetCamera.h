#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {
class Transform;
}

namespace ZUtilities {

class ZCameraView;

// Keeps the camera at a fixed world offset from a target and follows it after every frame's
// other work, rigidly or at a limited speed; it moves the camera, never turns it while tracking.
// It can also glide from wherever the camera is into the tracking pose and then track.
class TargetCamera : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // Speeds of at most this many units per second follow rigidly.
    static constexpr float kRigidFollowSpeed = 0.001f;

    // --- settings ---

    bool isTracking = true;
    engine::Ref<engine::Transform> target;
    // Units per second towards the tracking place; 0 (or up to kRigidFollowSpeed) follows rigidly.
    float followSpeed = 0.0f;
    // World-space offset of the camera from the target.
    engine::Vector3 offset{0.0f};
    // When set, the offset is taken as tracking begins (when the camera starts tracking, or when it
    // is asked to get in place for tracking): from this view's centre to where the camera stands
    // then. A ZCamera that has just framed the view (its initial view, or one a cue moved it to)
    // thus gives the level its own angle and framing, fitted to the screen, and the camera keeps
    // it while it follows the target.
    engine::Ref<ZCameraView> framedView;

    void Start() override;
    void LateUpdate() override;

    void StartTracking() { isTracking = true; }
    void StopTracking() { isTracking = false; }
    // Glides into the tracking pose over `duration` seconds (replacing a running glide), then
    // starts tracking. Tracking that is already on keeps moving the camera during the glide.
    void GetInPlaceForTracking(float duration);

    bool IsGettingInPlace() const { return gettingInPlaceEnum.IsRunning(); }

private:
    engine::Vector3 TrackingPlace() const;
    void TakeFramedOffset();
    engine::Routine GettingInPlace(float duration);

    engine::RoutineHandle gettingInPlaceEnum;
};

}  // namespace ZUtilities
