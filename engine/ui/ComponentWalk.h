#pragma once

#include "engine/core/GameObject.h"

namespace engine {

// Calls `visit` with each component of `object` of type T (or derived), in order, without
// collecting them into a list as GetComponents does: the UI passes walk every UI object every
// frame, and a list apiece would be an allocation apiece.
template <class T, class Visit>
void ForEachComponent(const GameObject& object, Visit&& visit) {
    for (const auto& component : object.Components()) {
        if (auto* typed = dynamic_cast<T*>(component.get())) visit(typed);
    }
}

// The first enabled, active component of type T on `object`, or none.
template <class T>
T* FirstLiveComponent(const GameObject& object) {
    for (const auto& component : object.Components()) {
        auto* typed = dynamic_cast<T*>(component.get());
        if (typed != nullptr && typed->IsActiveAndEnabled()) return typed;
    }
    return nullptr;
}

}  // namespace engine
