/*
 * Registers a material's reflected fields; texture is left out here although it still counts when
 * two materials are compared for batching.
 */
#include "engine/render/Material.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& Material::typeInfo = Reflect<Material>("Material")
                                         .Field("color", &Material::color)
                                         .Field("transparent", &Material::transparent)
                                         .Field("groundVariation", &Material::groundVariation);

}  // namespace engine
