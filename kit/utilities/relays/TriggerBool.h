#pragma once

#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// A flag that reads true once after being set: a request that is consumed by whoever looks at it.
class TriggerBool {
public:
    static const engine::TypeInfo& typeInfo;

    // Setting stores the value.
    void Trigger(bool value) { trigger = value; }
    // Reading returns the stored value; a true one is cleared by reading it.
    bool Trigger() {
        const bool value = trigger;
        trigger = false;
        return value;
    }

private:
    bool trigger = false;
};

}  // namespace ZUtilities
