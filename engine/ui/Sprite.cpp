/*
 * Registers the sprite type with reflection as an Asset, so that its texture path and pixel region
 * can be reached by name.
 */
#include "engine/ui/Sprite.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& Sprite::typeInfo = Reflect<Sprite>("Sprite")
                                       .Base<Asset>()
                                       .Field("texture", &Sprite::texture)
                                       .Field("regionPosition", &Sprite::regionPosition)
                                       .Field("regionSize", &Sprite::regionSize);

}  // namespace engine
