#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

// The game's singletons: the first live instance becomes `instance`; a later one removes its own
// object and reports false, so its Awake can stop there. `instance` is a class-wide Ref that the
// class resets at shutdown.
template <class T>
bool ClaimInstance(Ref<T>& instance, T& self) {
    if (instance && instance.Get() != &self) {
        self.GetGameObject()->GetRuntime()->Destroy(self.GetGameObject());
        return false;
    }
    instance = &self;
    return true;
}

// Makes the component's object a root kept across scene loads.
inline void KeepObjectAcrossLoads(Component& component) {
    component.GetTransform()->SetParent(nullptr);
    component.GetGameObject()->GetRuntime()->KeepAcrossLoads(component.GetGameObject());
}

}  // namespace engine
