#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"

namespace ZUtilities {

// A tab's button: a standard button, with a type of its own so tab buttons can be told apart.
class TabButton : public engine::Button {
public:
    static const engine::TypeInfo& typeInfo;
};

}  // namespace ZUtilities
