#pragma once

#include "engine/anim/AnimatorCondition.h"
#include "engine/reflect/TypeInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// A way out of a state (or, with "from": "*", out of any state) into another of the same layer.
// It is taken when its trigger is set (if it names one), every condition holds, and the clip has
// reached its exit time (if it has one): a one-shot from that normalised moment on, a looping
// clip in the frame it passes that moment of a pass.
struct AnimatorTransition {
    static constexpr const char* kAnyState = "*";
    static constexpr int kAnyStateIndex = -1;
    static constexpr int kNoState = -2;  // `from` names no state of the layer: never taken

    std::string from;
    std::string to;
    std::string trigger;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;

    // Resolved by the controller.
    int fromIndex = kNoState;
    int toIndex = -1;       // -1: never taken
    int triggerIndex = -1;  // -1 with a trigger named: the trigger is unknown and never set

    static const TypeInfo& typeInfo;
};

}  // namespace engine
