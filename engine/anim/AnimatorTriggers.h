#pragma once

#include "engine/anim/AnimatorProblem.h"
#include "engine/reflect/ValueCodec.h"

#include <string>
#include <vector>

namespace engine {

class AnimatorController;

// The triggers of a controller, by name: `["Hit", "Shred"]`.
struct AnimatorTriggers : std::vector<std::string> {
    AnimatorController* owner = nullptr;  // told when content has been read into it

    // Empty or repeated names, placed relative to the list.
    void Check(std::vector<AnimatorProblem>& problems) const;
};

template <>
struct HasOwnCodec<AnimatorTriggers> : std::true_type {};

template <>
class Codec<AnimatorTriggers> : public ValueCodec {
public:
    std::string TypeName() const override { return "list of trigger names"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    void WriteTo(const void* source, nlohmann::json& out) const override;
};

}  // namespace engine
