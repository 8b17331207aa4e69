#pragma once

#include "engine/core/Object.h"
#include "engine/events/CallbackList.h"
#include "engine/events/EventBinding.h"
#include "engine/events/ListenerToken.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// An event hook: an ordered list of listeners with zero or one argument. Raising it calls, in
// order, first the content bindings (made from the scene when it loads), then the listeners added
// in code, each list in the order it was filled. Bindings first, because content wires up the
// object's own reactions and code listeners watch from outside.
//
// Code listeners follow the rules of CallbackList: an object plus an operation (removable by that
// pair or by token) or a function (by token); destroyed Object owners are skipped. A binding whose
// target is destroyed is skipped. Changes made while the hook is raised, to either list, take
// effect from the next raise; raising it from one of its own listeners is fine.
//
// A copy (components are copied by Instantiate) keeps clones of the bindings and has no code
// listeners: those belong to the live object, not to its data. Assigning replaces the target's
// bindings with clones of the source's and leaves the target's code listeners alone. Moving keeps
// everything. Raising allocates nothing.
template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 1, "an event hook carries zero or one argument");

public:
    using Function = typename CallbackList<Args...>::Function;

    Event() = default;
    Event(const Event& other) { CloneBindingsFrom(other); }
    Event& operator=(const Event& other) {
        if (this == &other) return *this;
        ClearBindings();
        CloneBindingsFrom(other);
        return *this;
    }
    Event(Event&& other) noexcept : listeners_(std::move(other.listeners_)) { TakeBindingsFrom(other); }
    Event& operator=(Event&& other) noexcept {
        if (this == &other) return *this;
        listeners_ = std::move(other.listeners_);
        TakeBindingsFrom(other);
        return *this;
    }
    ~Event() = default;

    // Code listeners; see CallbackList.
    template <class Target, class Operation>
        requires std::is_member_function_pointer_v<Operation>
    ListenerToken AddListener(Target* object, Operation operation) {
        return listeners_.AddListener(object, operation);
    }
    template <class Owner>
    ListenerToken AddListener(Owner* object, void (Owner::*operation)(Args...)) {
        return listeners_.AddListener(object, operation);
    }
    template <class Owner>
        requires CallbackList<Args...>::kTakesByReference
    ListenerToken AddListener(Owner* object, void (Owner::*operation)(const Args&...)) {
        return listeners_.AddListener(object, operation);
    }
    ListenerToken AddListener(Function function) { return listeners_.AddListener(std::move(function)); }
    ListenerToken AddListener(const Object* owner, Function function) {
        return listeners_.AddListener(owner, std::move(function));
    }
    template <class Target, class Operation>
        requires std::is_member_function_pointer_v<Operation>
    bool RemoveListener(Target* object, Operation operation) {
        return listeners_.RemoveListener(object, operation);
    }
    template <class Owner>
    bool RemoveListener(Owner* object, void (Owner::*operation)(Args...)) {
        return listeners_.RemoveListener(object, operation);
    }
    template <class Owner>
        requires CallbackList<Args...>::kTakesByReference
    bool RemoveListener(Owner* object, void (Owner::*operation)(const Args&...)) {
        return listeners_.RemoveListener(object, operation);
    }
    bool RemoveListener(ListenerToken token) { return listeners_.RemoveListener(token); }
    // Code listeners only; content bindings stay.
    void RemoveAllListeners() { listeners_.RemoveAllListeners(); }
    std::size_t ListenerCount() const { return listeners_.ListenerCount(); }

    // Content bindings. A null binding is ignored.
    void AddBinding(std::unique_ptr<EventBinding> binding) {
        if (binding == nullptr) return;
        if (!Raising()) CompactBindings();
        bindings_.push_back(BindingEntry{std::move(binding), kLive});
    }
    std::size_t BindingCount() const {
        return static_cast<std::size_t>(
            std::count_if(bindings_.begin(), bindings_.end(), [](const BindingEntry& entry) { return entry.Live(); }));
    }
    void ClearBindings() {
        if (!Raising()) {
            bindings_.clear();
            return;
        }
        for (BindingEntry& entry : bindings_) {
            if (entry.Live()) entry.removedAt = listeners_.clock_;
        }
        bindingsDirty_ = true;
    }

    void Invoke(detail::RaisedArg<Args>... args) {
        {
            // Both lists are measured before anyone is called, so additions from a binding do
            // not reach the code listeners of this same raise.
            typename CallbackList<Args...>::RaiseScope scope(listeners_);
            const std::size_t bindingCount = bindings_.size();
            if (!CallBindings(scope, bindingCount, ArgumentPointer(args...))) return;
            listeners_.CallListeners(scope, args...);
            if (scope.aborted) return;
        }
        if (bindingsDirty_ && !Raising()) CompactBindings();
    }

private:
    static constexpr std::uint64_t kLive = std::numeric_limits<std::uint64_t>::max();

    struct BindingEntry {
        std::unique_ptr<EventBinding> binding;
        std::uint64_t removedAt = kLive;  // as for code listeners: raises up to it still call

        bool Live() const { return removedAt == kLive; }
    };

    static const void* ArgumentPointer() { return nullptr; }
    template <class T>
    static const void* ArgumentPointer(const T& argument) {
        return std::addressof(argument);
    }

    bool Raising() const { return listeners_.raising_ != nullptr; }

    // False when the hook was moved or destroyed by a binding, which ends the raise.
    bool CallBindings(const typename CallbackList<Args...>::RaiseScope& scope, std::size_t count,
                      const void* argument) {
        for (std::size_t i = 0; i < count; ++i) {
            const BindingEntry& entry = bindings_[i];
            if (entry.removedAt < scope.serial || !entry.binding->TargetAlive()) continue;
            entry.binding->Invoke(argument);
            if (scope.aborted) return false;
        }
        return true;
    }

    void CloneBindingsFrom(const Event& other) {
        for (const BindingEntry& entry : other.bindings_) {
            if (entry.Live()) AddBinding(entry.binding->Clone());
        }
    }

    // After listeners_ has been taken from `other` (which also ended other's raises).
    void TakeBindingsFrom(Event& other) {
        bindings_ = std::move(other.bindings_);
        other.bindings_.clear();
        other.bindingsDirty_ = false;
        CompactBindings();
    }

    void CompactBindings() {
        std::erase_if(bindings_, [](const BindingEntry& entry) { return !entry.Live(); });
        bindingsDirty_ = false;
    }

    std::vector<BindingEntry> bindings_;
    CallbackList<Args...> listeners_;
    bool bindingsDirty_ = false;
};

}  // namespace engine
