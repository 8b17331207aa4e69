/*
 * Registers the raycaster with reflection as a Component without fields.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& UiRaycaster::typeInfo = Reflect<UiRaycaster>("UiRaycaster").Base<Component>();

}  // namespace engine
