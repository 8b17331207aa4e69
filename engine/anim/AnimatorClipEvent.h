#pragma once

#include "engine/reflect/TypeInfo.h"

#include <string>

namespace engine {

// A moment of a state's clip that calls an operation without arguments on every component of the
// animated object that has it: `{ "time": 0.4, "operation": "Event1" }`.
struct AnimatorClipEvent {
    float time = 0.0f;  // normalised: 0 the start of a pass, 1 its end
    std::string operation;

    static const TypeInfo& typeInfo;
};

}  // namespace engine
