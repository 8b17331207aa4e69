/*
 * Registers the row layout with reflection as a kind of LayoutGroup, which supplies the behaviour.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& HorizontalLayoutGroup::typeInfo =
    Reflect<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<LayoutGroup>();

}  // namespace engine
