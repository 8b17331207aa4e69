/*
 * Registers the creature renderer with reflection as a Component with two fields, shape and color;
 * pose is not listed, being per-frame state.
 */
#include "engine/render/CreatureRenderer.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& CreatureRenderer::typeInfo = Reflect<CreatureRenderer>("CreatureRenderer")
                                                 .Base<Component>()
                                                 .Field("shape", &CreatureRenderer::shape)
                                                 .Field("color", &CreatureRenderer::color);

}  // namespace engine
