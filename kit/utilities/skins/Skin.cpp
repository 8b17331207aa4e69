/*
 * Registers Skin with the reflection system and exposes displayName as a field.
 */
#include "kit/utilities/skins/Skin.h"

#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& Skin::typeInfo =
    engine::Reflect<Skin>("Skin").Base<engine::Component>().Field("displayName", &Skin::displayName);

}  // namespace ZUtilities
