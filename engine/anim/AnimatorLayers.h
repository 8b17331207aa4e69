#pragma once

#include "engine/anim/AnimatorLayer.h"
#include "engine/reflect/ValueCodec.h"

#include <vector>

namespace engine {

class AnimatorController;

// The layers of a controller, in the order they write the pose.
struct AnimatorLayers : std::vector<AnimatorLayer> {
    AnimatorController* owner = nullptr;  // told when content has been read into it
};

template <>
struct HasOwnCodec<AnimatorLayers> : std::true_type {};

template <>
class Codec<AnimatorLayers> : public ValueCodec {
public:
    std::string TypeName() const override { return "list of AnimatorLayer"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    void WriteTo(const void* source, nlohmann::json& out) const override;
};

}  // namespace engine
