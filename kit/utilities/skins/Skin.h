#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

#include <string>

namespace engine {
class GameObject;
}

namespace ZUtilities {

// Marks a template as a skin: skinners only put on templates whose root carries one, so a stored
// or configured name cannot swap some other template in under an object. Derived skins apply
// their look to the object they are put under.
//
// A skin shared by many objects (a swarm) is not copied under each of them: the skinner hands the
// template's own prototype to PutOn and TakeOff, which give the wearer the look and take it back.
class Skin : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The name shown for it in menus.
    std::string displayName;

    // Gives `wearer` (the skin holder's object) this skin's look without a copy of the skin.
    virtual void PutOn(engine::GameObject& /*wearer*/) const {}
    // Takes the look PutOn gave back off `wearer`.
    virtual void TakeOff(engine::GameObject& /*wearer*/) const {}
};

}  // namespace ZUtilities
