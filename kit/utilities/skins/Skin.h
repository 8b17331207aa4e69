#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// Marks a template as a skin: skinners only put on templates whose root carries one, so a stored
// or configured name cannot swap some other template in under an object. Derived skins apply
// their look to the object they are put under.
class Skin : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The name shown for it in menus.
    std::string displayName;
};

}  // namespace ZUtilities
