/*
 * Registers the OnStarted event as a hook, so reflection can find by name what Start raises.
 */
#include "kit/utilities/relays/StartRelay.h"

#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& StartRelay::typeInfo = engine::Reflect<StartRelay>("StartRelay")
                                                   .Base<engine::Component>()
                                                   .Hook("OnStarted", &StartRelay::OnStarted);

}  // namespace ZUtilities
