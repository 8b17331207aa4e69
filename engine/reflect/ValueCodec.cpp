/*
 * Gives WriteTo's result as a returned value, starting from a null JSON.
 */
#include "engine/reflect/ValueCodec.h"

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json ValueCodec::Write(const void* source) const {
    nlohmann::json out;
    WriteTo(source, out);
    return out;
}

}  // namespace engine
