/*
 * Reads and writes a controller's layers as a plain vector of AnimatorLayer, and after reading
 * tells the owning controller so that it can check names across fields.
 */
#include "engine/anim/AnimatorLayers.h"

#include "engine/anim/AnimatorController.h"
#include "engine/reflect/Codecs.h"

#include <nlohmann/json.hpp>

namespace engine {

void Codec<AnimatorLayers>::Read(const nlohmann::json& v, void* target, ReadContext& context) const {
    auto& out = *static_cast<AnimatorLayers*>(target);
    CodecFor<std::vector<AnimatorLayer>>().Read(v, static_cast<std::vector<AnimatorLayer>*>(&out), context);
    if (v.is_array() && v.empty()) context.Error("a controller needs at least one layer");
    // Has to follow the read above, as FieldRead looks through the layers just stored.
    if (out.owner != nullptr) out.owner->FieldRead(AnimatorController::Part::Layers, context);
}

void Codec<AnimatorLayers>::WriteTo(const void* source, nlohmann::json& out) const {
    CodecFor<std::vector<AnimatorLayer>>().WriteTo(static_cast<const std::vector<AnimatorLayer>*>(source),
                                                   out);
}

}  // namespace engine
