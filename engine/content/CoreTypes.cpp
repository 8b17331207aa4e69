#include "engine/content/CoreTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace engine {

// Registered from a function rather than a static initialiser: nothing else in a static library
// would keep this file linked.
void RegisterCoreTypes() {
    static const bool registered = [] {
        Reflect<Component>("Component").Operation("SetEnabled", &Component::SetEnabled);
        Reflect<Transform>("Transform").Base<Component>();
        Reflect<GameObject>("GameObject").Operation("SetActive", &GameObject::SetActive);
        return true;
    }();
    (void)registered;
}

}  // namespace engine
