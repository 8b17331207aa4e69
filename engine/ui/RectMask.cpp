/*
 * Registers RectMask with reflection as a component without fields.
 */
#include "engine/ui/RectMask.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& RectMask::typeInfo = Reflect<RectMask>("RectMask").Base<Component>();

}  // namespace engine
