/*
 * Turns an ArgKind into a fixed English word, such as "vector" for Vector3.
 */
#include "engine/reflect/ArgValue.h"

namespace engine {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "nothing";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Vector3: return "vector";
        case ArgKind::Color: return "colour";
        case ArgKind::Object: return "object";
    }
    // Reached only by a number cast to ArgKind that matches no enumerator.
    return "?";
}

}  // namespace engine
