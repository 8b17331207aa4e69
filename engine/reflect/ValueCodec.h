#pragma once

#include "engine/reflect/ReadContext.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Reads one C++ type from content JSON into a live value, and writes it back (for defaults and
// tools). Every field type has exactly one codec; CodecFor<T>() in Codecs.h finds it.
class ValueCodec {
public:
    virtual ~ValueCodec() = default;
    // How the type is named in messages and in `validate` output: "float", "list of int", ...
    virtual std::string TypeName() const = 0;
    // Reads `value` into `*target`, or reports an error at the context's pointer and leaves
    // `*target` as it was.
    virtual void Read(const nlohmann::json& value, void* target, ReadContext& context) const = 0;
    virtual nlohmann::json Write(const void* source) const = 0;
};

}  // namespace engine
