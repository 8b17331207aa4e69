#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
class GameObject;
}  // namespace engine

// One look of a block: `obj` is shown while the block's health is at most `percentage` of its
// full health (and above the next lower stage's).
struct VisualPercent {
    static const engine::TypeInfo& typeInfo;

    engine::Ref<engine::GameObject> obj;
    // A fraction of maxHealth: 0.5 for half health.
    float percentage = 1.0f;
};
