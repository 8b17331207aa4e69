/*
 * Declares a motion that eases a transform's local scale to a target, hosted by a component that
 * Initialize must supply before Play is accepted.
 */
#pragma once

#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/routines/Routine.h"
#include "kit/utilities/motions/MotionBase.h"

namespace ZUtilities {

// A scale to reach, eased, after a delay.
class ScaleMotion : public MotionBase {
public:
    static const engine::TypeInfo& typeInfo;

    // Replaced during Initialize when MotionTargetIsObjectInitialValue is set and a transform is
    // given.
    engine::Vector3 TargetScale{1.0f};

    ScaleMotion() = default;
    ScaleMotion(float delay, float duration, EasingType motionType, bool motionTargetIsObjectInitialValue,
                const engine::Vector3& targetScale);

    void Initialize(engine::Component* motionPlayer, engine::Transform* motionTransform);
    bool Play(bool immediate) override;

private:
    engine::Routine Scaling();
    // Checked before each use, since the object can go away while the routine waits.
    engine::Ref<engine::Transform> transform;
};

}  // namespace ZUtilities
