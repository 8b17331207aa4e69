#pragma once

#include "engine/reflect/TypeInfo.h"

#include <optional>
#include <string>

namespace engine {

// A test of one float parameter for a transition: `{ "parameter": "MovementSpeed", "greater": 0.1 }`.
// With both bounds the value must lie strictly between them.
struct AnimatorCondition {
    std::string parameter;
    std::optional<float> greater;
    std::optional<float> less;

    int parameterIndex = -1;  // resolved by the controller; -1: never holds

    bool Holds(float value) const {
        if (greater && !(value > *greater)) return false;
        if (less && !(value < *less)) return false;
        return true;
    }

    static const TypeInfo& typeInfo;
};

}  // namespace engine
