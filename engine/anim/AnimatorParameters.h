#pragma once

#include "engine/reflect/ValueCodec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;

// The float parameters of a controller with their starting values. Content writes them as an
// object of names and numbers: `{ "MovementSpeed": 0, "HitSpeed": 1.5 }`.
struct AnimatorParameters {
    struct Entry {
        std::string name;
        float value = 0.0f;
    };
    std::vector<Entry> entries;
    AnimatorController* owner = nullptr;  // told when content has been read into it

    // Adds a parameter, or changes the starting value of one already there.
    void Set(const std::string& name, float value);
    // Its index in `entries`, or -1.
    int Find(std::string_view name) const;
};

template <>
struct HasOwnCodec<AnimatorParameters> : std::true_type {};

template <>
class Codec<AnimatorParameters> : public ValueCodec {
public:
    std::string TypeName() const override { return "float parameters"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    void WriteTo(const void* source, nlohmann::json& out) const override;
};

}  // namespace engine
