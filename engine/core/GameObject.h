#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Runtime;
class Scene;
class Transform;

namespace detail {

// A component as a T, or null. Whether a component is a T depends only on its own type, and a
// walk over a swarm meets the same dozen types thousands of times: the types found not to be a T
// are remembered, so that most misses cost a comparison instead of a search through the bases.
template <class T>
class ComponentCast {
public:
    static T* Of(Component* component) {
        const std::type_info* type = &typeid(*component);
        for (std::size_t i = 0; i < known_; ++i) {
            if (notT_[i] == type) return nullptr;
        }
        T* found = dynamic_cast<T*>(component);
        if (found == nullptr) Remember(type);
        return found;
    }

private:
    static constexpr std::size_t kRemembered = 16;
    static void Remember(const std::type_info* type) {
        notT_[next_] = type;
        next_ = (next_ + 1) % kRemembered;
        if (known_ < kRemembered) ++known_;
    }
    static inline const std::type_info* notT_[kRemembered] = {};
    static inline std::size_t known_ = 0;
    static inline std::size_t next_ = 0;
};

}  // namespace detail

// A scene object: a name, a layer, an active flag, one Transform and an ordered list of
// components. Made by Runtime::CreateGameObject or Instantiate; owned by its scene.
class GameObject : public Object {
public:
    ~GameObject() override;

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }
    Runtime* GetRuntime() const { return runtime_; }

    // 0 to 31; physics and cameras filter by it.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Destroy was asked for; the object goes at the end of the frame.
    bool IsDestroyQueued() const { return destroyQueued_; }

    // Activating wakes the object's components (Awake the first time, then OnEnable);
    // deactivating disables them and stops their routines; children follow.
    void SetActive(bool active);

    // Adds a component of type T, made with `args`. It is awake at once if the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Adds a component made elsewhere (by the content loader), with its moments and copier.
    Component* AddComponent(std::unique_ptr<Component> component, std::uint8_t moments,
                            Component::CloneFunction clone);

    // The first component of type T or of a type derived from it.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first over this object and its descendants, in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Runtime;
    friend class Transform;
    GameObject(Runtime& runtime, std::string name);
    GameObject(const GameObject& other);  // name, layer and active flag; no components

    template <class T>
    static void Collect(const GameObject& object, bool includeInactive, std::vector<T*>& out, bool firstOnly);

    Runtime* runtime_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // components_[0] is the Transform
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    constexpr Component::CloneFunction clone = [](const Component& c) -> Component* {
        if constexpr (std::is_copy_constructible_v<T>)
            return new T(static_cast<const T&>(c));
        else
            return nullptr;
    };
    AddComponent(std::move(component), Component::MomentsOf<T>(), clone);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = detail::ComponentCast<T>::Of(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = detail::ComponentCast<T>::Of(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::Collect(const GameObject& object, bool includeInactive, std::vector<T*>& out,
                         bool firstOnly) {
    if (!includeInactive && !object.activeInHierarchy_) return;
    for (const auto& c : object.components_) {
        if (auto* t = detail::ComponentCast<T>::Of(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    // Children not made yet have no components.
    const std::vector<Transform*>& children = object.transform_->MadeChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Collect(*children[i]->GetGameObject(), includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect(*this, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect(*this, includeInactive, out, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t != nullptr; t = t->Parent()) {
        if (T* found = t->GetGameObject()->template GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
