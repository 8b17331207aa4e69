#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/ListenerToken.h"
#include "engine/reflect/TypeInfo.h"

#include <functional>
#include <string>

namespace engine {
struct HookInfo;
}

// An event chosen in content: the hook named `EventName` of the component named `ComponentName`
// on `Target`'s object (or of `Target` itself when no component is named). While it listens, each
// firing raises OnEventFired. The tutorial is driven by these.
//
// The hook may carry an argument; it is ignored, so "the crumb was lifted" (a hook that says by
// whom) serves as well as one that says nothing.
class ListenToEvent {
public:
    static const engine::TypeInfo& typeInfo;
    using Callback = std::function<void()>;

    // --- settings ---

    // A scene object or a component on one.
    engine::Ref<engine::Object> Target;
    // Type name of the component on the target's object; empty: the target itself.
    std::string ComponentName;
    // Name of the hook on that component.
    std::string EventName;

    // --- hooks ---
    engine::Event<> OnEventFired;

    ListenToEvent() = default;
    // Copies the settings only; the copy resolves and listens on its own.
    ListenToEvent(const ListenToEvent& other);
    ListenToEvent& operator=(const ListenToEvent& other);
    ~ListenToEvent();

    // Resolves the hook; adds `onTargetEventFired` (when given) to OnEventFired if it resolved.
    // False when there is no target, no such component or no such hook.
    bool Initialize(Callback onTargetEventFired = {});
    // Listens to `target` itself instead of a hook found by name.
    void Initialize(engine::Event<>& target, Callback onTargetEventFired = {});
    void StartListening();
    void StopListening();
    void EventFired();

    bool IsResolved() const;
    bool IsListening() const { return token_.IsSet(); }

private:
    // The component (or object) that holds the hook, and the hook's own address within it.
    engine::Ref<engine::Object> holder_;
    const engine::HookInfo* hook_ = nullptr;
    void* hookSelf_ = nullptr;
    // Set by the second form of Initialize.
    engine::Event<>* direct_ = nullptr;
    engine::Ref<engine::Object> listenedTo_;
    engine::ListenerToken token_;
};
