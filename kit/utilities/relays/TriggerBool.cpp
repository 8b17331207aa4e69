/*
 * Registers the private flag with reflection, which a static member's initializer may access.
 */
#include "kit/utilities/relays/TriggerBool.h"

#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& TriggerBool::typeInfo =
    engine::Reflect<TriggerBool>("TriggerBool").Field("trigger", &TriggerBool::trigger);

}  // namespace ZUtilities
