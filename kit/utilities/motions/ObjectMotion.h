#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "kit/utilities/easing/EasingType.h"
#include "kit/utilities/values/FloatRange.h"

namespace ZUtilities {

// An endless back-and-forth (or looping, or single) cycle between two states of its object;
// members say what a point of the cycle looks like.
class ObjectMotion : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The wrap modes content gives by number.
    static constexpr int kLoop = 2;
    static constexpr int kPingPong = 4;

    bool playOnEnable = true;
    // 4 ping-pong, 2 loop, anything else plays once.
    int wrapMode = kPingPong;
    EasingType easingType;
    // Seconds of one cycle.
    float cycleDuration = 0.5f;
    FloatRange firstCycleDelay{0.0f, 0.0f};
    FloatRange newCyclesDelay{0.0f, 0.0f};

    ObjectMotion();

    void OnEnable() override;

    void Play();
    void Stop();
    void SetPlayOnEnable(bool active) { playOnEnable = active; }
    bool IsPlaying() const { return motionEnum.IsRunning(); }

    // Where the cycle stands at eased progress t, run backwards when inverted.
    virtual void ApplyMotion(float /*t*/, bool /*inverted*/) {}
    virtual void GoToNormalState() {}

private:
    engine::Routine Cycle(float delay, bool inverted);
    engine::RoutineHandle motionEnum;
};

}  // namespace ZUtilities
