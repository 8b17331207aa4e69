#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

namespace engine {

class ReadContext;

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
    // Writes `*source` into `out` (which may hold anything before).
    virtual void WriteTo(const void* source, nlohmann::json& out) const = 0;
    // The same, as a value; the caller includes <nlohmann/json.hpp>.
    nlohmann::json Write(const void* source) const;
};

// The codec of a field type, made by CodecFor<T>() in Codecs.h. A type with a codec of its own
// specialises both templates beside its declaration; the definition of Read and Write goes in its
// source file, so headers need not see the JSON library.
template <class T, class Enable = void>
class Codec;

// Class types with a codec of their own; every other class is read as a registered record.
template <class T>
struct HasOwnCodec : std::false_type {};

}  // namespace engine
