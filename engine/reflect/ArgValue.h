#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

#include <string>
#include <variant>

namespace engine {

// The kinds of argument a registered operation may take (none or exactly one).
enum class ArgKind { None, Bool, Int, Float, String, Vector3, Color, Object };

const char* ArgKindName(ArgKind kind);

// One argument value on its way to an operation: from a content binding's constant, or from the
// argument of the hook that fired. Objects travel as weak references.
using ArgValue = std::variant<std::monostate, bool, int, float, std::string, Vector3, Color, Ref<Object>>;

}  // namespace engine
