#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"
#include "kit/utilities/easing/EasingType.h"

namespace ZUtilities {

// A motion embedded in a component, run on a host component given at initialisation. Playing or
// stopping it before then is refused with "Motion was not initialized." (logged as an error).
class MotionBase {
public:
    static const engine::TypeInfo& typeInfo;

    // Seconds.
    float Delay = 0.0f;
    float Duration = 0.5f;
    EasingType MotionType;
    // Take the target from the object as it is at initialisation.
    bool MotionTargetIsObjectInitialValue = false;

    MotionBase() = default;
    MotionBase(float delay, float duration, EasingType motionType, bool motionTargetIsObjectInitialValue);
    virtual ~MotionBase() = default;
    MotionBase(const MotionBase&) = default;
    MotionBase& operator=(const MotionBase&) = default;

    // False (and nothing happens) when not initialised.
    virtual bool Play(bool immediate);
    virtual bool Stop();
    bool IsPlaying() const { return isPlaying; }
    bool IsInitialized() const { return isInitialized; }

protected:
    bool CheckInitialized() const;

    bool isInitialized = false;
    bool isPlaying = false;
    engine::Ref<engine::Component> player;
    engine::RoutineHandle motionEnumerator;
};

}  // namespace ZUtilities
