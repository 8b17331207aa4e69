/*
 * Builds scene objects around one Transform that exists from construction, and passes activity
 * changes and new components on to the runtime. A component gets its back pointer, moments and
 * copier before the runtime hears of it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

// The Transform is wired by hand because AddComponent refuses one; its moments_ stays 0, naming no
// per-frame moment.
GameObject::GameObject(Runtime& runtime, std::string name) : Object(std::move(name)), runtime_(&runtime) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->clone_ = [](const Component& c) -> Component* {
        return new Transform(static_cast<const Transform&>(c));
    };
    components_.push_back(std::move(transform));
}

// transform_ and scene_ stay null and components_ empty, so the cloning code must fill them before
// anything walks the copy.
GameObject::GameObject(const GameObject& other)
    : Object(other), runtime_(other.runtime_), layer_(other.layer_), activeSelf_(other.activeSelf_) {}

GameObject::~GameObject() {
    // Components go last to first, the Transform last of all.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + Name() + "' is outside 0 to 31; kept " +
                   std::to_string(layer_) + ".");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime_->SyncHierarchy(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, std::uint8_t moments,
                                    Component::CloneFunction clone) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        Log::Error("'" + Name() + "' already has its Transform; an object has exactly one.");
        return nullptr;
    }
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->moments_ = moments;
    raw->clone_ = clone;
    components_.push_back(std::move(component));
    // Must come last: on an active object Awake can run at once, and it may already look up its
    // object or sibling components.
    runtime_->OnAttached(*raw);
    return raw;
}

}  // namespace engine
