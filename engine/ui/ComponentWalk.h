#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UiKinds.h"

#include <cstdint>
#include <type_traits>

namespace engine {

// `component` as a T (or derived), or none. The UI's own types are told by their UiKind bits,
// without a cast per component; other types are cast.
template <class T>
T* AsUi(Component* component) {
    using Plain = std::remove_const_t<T>;
    if (component == nullptr) return nullptr;
    if constexpr (UiKind::kOf<Plain> != UiKind::kNone) {
        if ((UiKindsOf(*component) & UiKind::kOf<Plain>) == 0) return nullptr;
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);
    }
}

// The UiKind bits of all of `object`'s components together: a walk asks once which kinds are
// there at all and skips the looks for the rest.
inline std::uint16_t UiKindsOn(const GameObject& object) {
    std::uint16_t kinds = UiKind::kNone;
    for (const auto& component : object.Components()) {
        if (component != nullptr) kinds |= UiKindsOf(*component);
    }
    return kinds;
}

// Calls `visit` with each component of `object` of type T (or derived), in order, without
// collecting them into a list as GetComponents does: the UI passes walk every UI object every
// frame, and a list apiece would be an allocation apiece.
template <class T, class Visit>
void ForEachComponent(const GameObject& object, Visit&& visit) {
    for (const auto& component : object.Components()) {
        if (auto* typed = AsUi<T>(component.get())) visit(typed);
    }
}

// The first component of type T on `object`, or none.
template <class T>
T* FirstComponent(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* typed = AsUi<T>(component.get())) return typed;
    }
    return nullptr;
}

// The first enabled, active component of type T on `object`, or none.
template <class T>
T* FirstLiveComponent(const GameObject& object) {
    for (const auto& component : object.Components()) {
        auto* typed = AsUi<T>(component.get());
        if (typed != nullptr && typed->IsActiveAndEnabled()) return typed;
    }
    return nullptr;
}

}  // namespace engine
