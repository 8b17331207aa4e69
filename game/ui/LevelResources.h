#pragma once

#include "engine/core/Ref.h"
#include "values/ScriptableFloat.h"

#include <vector>

namespace engine {
class Runtime;
}  // namespace engine

// The resource values a level plays with, read from its content: what its areas ask for (the
// consumption areas' lists of every area level, the check areas, the gate) and what its
// carryables and shreddables give, inactive ones included (a seed that appears later). Each value
// once, in the order first met: the areas in hierarchy order, then the carryables, then the
// shreddables.
class LevelResources {
public:
    static std::vector<engine::Ref<ScriptableFloat>> Find(const engine::Runtime& runtime);
};
