/*
 * Registers TabButton for reflection under engine::Button, with no fields added.
 */
#include "kit/utilities/ui/TabButton.h"

#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& TabButton::typeInfo = engine::Reflect<TabButton>("TabButton").Base<engine::Button>();

}  // namespace ZUtilities
