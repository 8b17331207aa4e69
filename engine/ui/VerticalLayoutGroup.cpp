/*
 * Registers the type with reflection under its class name, with LayoutGroup as its base.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& VerticalLayoutGroup::typeInfo =
    Reflect<VerticalLayoutGroup>("VerticalLayoutGroup").Base<LayoutGroup>();

}  // namespace engine
