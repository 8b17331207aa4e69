/*
 * Turns a hook named in content, or an event passed in directly, into calls of OnEventFired.
 * Initialize resolves the source, StartListening subscribes to it and StopListening unsubscribes;
 * the order matters, since starting without a resolved source does nothing. The source is either
 * direct_ or the trio holder_, hook_ and hookSelf_, and token_ tells whether a subscription
 * exists.
 */
#include "game/tutorial/ListenToEvent.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"

const engine::TypeInfo& ListenToEvent::typeInfo = engine::Reflect<ListenToEvent>("ListenToEvent")
                                                      .Field("Target", &ListenToEvent::Target)
                                                      .Field("ComponentName", &ListenToEvent::ComponentName)
                                                      .Field("EventName", &ListenToEvent::EventName)
                                                      .Hook("OnEventFired", &ListenToEvent::OnEventFired);

namespace {

// The component of `object` whose registered type (or a base of it) is named `typeName`.
engine::Component* FindComponentNamed(const engine::GameObject& object, const std::string& typeName) {
    const engine::TypeInfo* wanted = engine::TypeRegistry::Find(typeName);
    if (wanted == nullptr) return nullptr;
    // The first match in component order wins when the object has several of that type.
    for (const auto& component : object.Components()) {
        if (wanted->FromObject(component.get()) != nullptr) return component.get();
    }
    return nullptr;
}

}  // namespace

// The resolved source and the token are left at their defaults: the other object's subscription
// captures its own this and can't serve the copy.
ListenToEvent::ListenToEvent(const ListenToEvent& other)
    : Target(other.Target),
      ComponentName(other.ComponentName),
      EventName(other.EventName),
      OnEventFired(other.OnEventFired) {}

ListenToEvent& ListenToEvent::operator=(const ListenToEvent& other) {
    // Without this test, assigning an object to itself would end its subscription and discard its
    // resolved hook.
    if (this == &other) return *this;
    StopListening();
    Target = other.Target;
    ComponentName = other.ComponentName;
    EventName = other.EventName;
    OnEventFired = other.OnEventFired;
    holder_.Reset();
    hook_ = nullptr;
    hookSelf_ = nullptr;
    direct_ = nullptr;
    return *this;
}

ListenToEvent::~ListenToEvent() { StopListening(); }

bool ListenToEvent::Initialize(Callback onTargetEventFired) {
    // Has to come before the resets, because StopListening uses direct_ and hook_ to find where
    // the token was registered.
    StopListening();
    holder_.Reset();
    hook_ = nullptr;
    hookSelf_ = nullptr;
    direct_ = nullptr;
    if (!Target) return false;
    // A component stands for its object: the component is looked up by name like any other.
    if (auto* component = dynamic_cast<engine::Component*>(Target.Get())) {
        if (component->GetGameObject() != nullptr) Target = component->GetGameObject();
    }
    engine::Object* inspected = Target.Get();
    if (auto* object = dynamic_cast<engine::GameObject*>(inspected);
        object != nullptr && !ComponentName.empty()) {
        inspected = FindComponentNamed(*object, ComponentName);
        if (inspected == nullptr) return false;
    }
    // The lookup uses the object's runtime type, and owner receives the type the hook was found
    // on, which can be a base. The address kept in hookSelf_ is taken as that type, to match what
    // the hook's functions are given.
    const engine::TypeInfo* type = engine::TypeRegistry::Of(*inspected);
    const engine::TypeInfo* owner = nullptr;
    const engine::HookInfo* hook = type != nullptr ? type->FindHook(EventName, &owner) : nullptr;
    if (hook == nullptr || owner == nullptr) return false;
    holder_ = inspected;
    hook_ = hook;
    hookSelf_ = owner->FromObject(inspected);
    if (onTargetEventFired) OnEventFired.AddListener(std::move(onTargetEventFired));
    return true;
}

void ListenToEvent::Initialize(engine::Event<>& target, Callback onTargetEventFired) {
    StopListening();
    holder_.Reset();
    hook_ = nullptr;
    hookSelf_ = nullptr;
    // Only the address is kept, so the event must live at least as long as this object listens to
    // it.
    direct_ = &target;
    if (onTargetEventFired) OnEventFired.AddListener(std::move(onTargetEventFired));
}

bool ListenToEvent::IsResolved() const { return direct_ != nullptr || (hook_ != nullptr && holder_); }

void ListenToEvent::StartListening() {
    // A second subscription would overwrite the token of the first, which could then no longer be
    // removed.
    if (token_.IsSet()) return;
    if (direct_ != nullptr) {
        token_ = direct_->AddListener([this] { EventFired(); });
        return;
    }
    // An unresolved listener is skipped silently, so callers may start it without checking what
    // Initialize returned.
    if (hook_ == nullptr || !holder_) return;
    listenedTo_ = holder_;
    token_ = hook_->addSignal(hookSelf_, [this] { EventFired(); });
}

void ListenToEvent::StopListening() {
    if (!token_.IsSet()) return;
    if (direct_ != nullptr) {
        direct_->RemoveListener(token_);
    } else if (hook_ != nullptr && listenedTo_) {
        hook_->removeListener(hookSelf_, token_);
    }
    // Cleared even when there was nothing left to unsubscribe from, so that IsListening() turns
    // false and listening can start again.
    token_ = {};
}

void ListenToEvent::EventFired() { OnEventFired.Invoke(); }
