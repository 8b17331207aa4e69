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
// everything. Raising allocates nothing. A hook nobody listens to is one pointer: its lists are
// made with the first listener or binding.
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
    Event(Event&& other) noexcept : lists_(std::move(other.lists_)) { Settle(); }
    Event& operator=(Event&& other) noexcept {
        if (this == &other) return *this;
        lists_ = std::move(other.lists_);  // ends the raises of the lists it replaces
        Settle();
        return *this;
    }
    ~Event() = default;

    // Code listeners; see CallbackList.
    template <class Target, class Operation>
    requires std::is_member_function_pointer_v<Operation> ListenerToken AddListener(Target* object,
                                                                                    Operation operation) {
        return Made().listeners.AddListener(object, operation);
    }
    template <class Owner>
    ListenerToken AddListener(Owner* object, void (Owner::*operation)(Args...)) {
        return Made().listeners.AddListener(object, operation);
    }
    template <class Owner>
    requires CallbackList<Args...>::kTakesByReference ListenerToken
    AddListener(Owner* object, void (Owner::*operation)(const Args&...)) {
        return Made().listeners.AddListener(object, operation);
    }
    ListenerToken AddListener(Function function) { return Made().listeners.AddListener(std::move(function)); }
    ListenerToken AddListener(const Object* owner, Function function) {
        return Made().listeners.AddListener(owner, std::move(function));
    }
    template <class Target, class Operation>
    requires std::is_member_function_pointer_v<Operation>
    bool RemoveListener(Target* object, Operation operation) {
        return lists_ != nullptr && lists_->listeners.RemoveListener(object, operation);
    }
    template <class Owner>
    bool RemoveListener(Owner* object, void (Owner::*operation)(Args...)) {
        return lists_ != nullptr && lists_->listeners.RemoveListener(object, operation);
    }
    template <class Owner>
    requires CallbackList<Args...>::kTakesByReference bool RemoveListener(
        Owner* object, void (Owner::*operation)(const Args&...)) {
        return lists_ != nullptr && lists_->listeners.RemoveListener(object, operation);
    }
    bool RemoveListener(ListenerToken token) {
        return lists_ != nullptr && lists_->listeners.RemoveListener(token);
    }
    // Code listeners only; content bindings stay.
    void RemoveAllListeners() {
        if (lists_ != nullptr) lists_->listeners.RemoveAllListeners();
    }
    std::size_t ListenerCount() const { return lists_ != nullptr ? lists_->listeners.ListenerCount() : 0; }

    // Content bindings. A null binding is ignored.
    void AddBinding(std::unique_ptr<EventBinding> binding) {
        if (binding == nullptr) return;
        Lists& lists = Made();
        if (!lists.Raising()) lists.CompactBindings();
        lists.bindings.push_back(BindingEntry{std::move(binding), kLive});
    }
    std::size_t BindingCount() const {
        if (lists_ == nullptr) return 0;
        return static_cast<std::size_t>(
            std::count_if(lists_->bindings.begin(), lists_->bindings.end(),
                          [](const BindingEntry& entry) { return entry.Live(); }));
    }
    void ClearBindings() {
        if (lists_ == nullptr) return;
        Lists& lists = *lists_;
        if (!lists.Raising()) {
            lists.bindings.clear();
            return;
        }
        for (BindingEntry& entry : lists.bindings) {
            if (entry.Live()) entry.removedAt = lists.listeners.clock_;
        }
        lists.bindingsDirty = true;
    }

    void Invoke(detail::RaisedArg<Args>... args) {
        if (lists_ == nullptr) return;  // nobody has listened yet
        Lists& lists = *lists_;
        {
            // Both lists are measured before anyone is called, so additions from a binding do
            // not reach the code listeners of this same raise.
            typename CallbackList<Args...>::RaiseScope scope(lists.listeners);
            const std::size_t bindingCount = lists.bindings.size();
            if (!lists.CallBindings(scope, bindingCount, ArgumentPointer(args...))) return;
            lists.listeners.CallListeners(scope, args...);
            if (scope.aborted) return;
        }
        if (lists.bindingsDirty && !lists.Raising()) lists.CompactBindings();
    }

private:
    static constexpr std::uint64_t kLive = std::numeric_limits<std::uint64_t>::max();

    struct BindingEntry {
        std::unique_ptr<EventBinding> binding;
        std::uint64_t removedAt = kLive;  // as for code listeners: raises up to it still call

        bool Live() const { return removedAt == kLive; }
    };

    // Both lists, made when the first listener or binding comes: most hooks of most objects are
    // never listened to, and an empty hook is then one pointer.
    struct Lists {
        std::vector<BindingEntry> bindings;
        CallbackList<Args...> listeners;
        bool bindingsDirty = false;

        bool Raising() const { return listeners.raising_ != nullptr; }

        // False when the hook was moved or destroyed by a binding, which ends the raise.
        bool CallBindings(const typename CallbackList<Args...>::RaiseScope& scope, std::size_t count,
                          const void* argument) {
            for (std::size_t i = 0; i < count; ++i) {
                const BindingEntry& entry = bindings[i];
                if (entry.removedAt < scope.serial || !entry.binding->TargetAlive()) continue;
                entry.binding->Invoke(argument);
                if (scope.aborted) return false;
            }
            return true;
        }

        void CompactBindings() {
            std::erase_if(bindings, [](const BindingEntry& entry) { return !entry.Live(); });
            bindingsDirty = false;
        }
    };

    static const void* ArgumentPointer() { return nullptr; }
    template <class T>
    static const void* ArgumentPointer(const T& argument) {
        return std::addressof(argument);
    }

    Lists& Made() {
        if (lists_ == nullptr) lists_ = std::make_unique<Lists>();
        return *lists_;
    }

    void CloneBindingsFrom(const Event& other) {
        if (other.lists_ == nullptr) return;
        for (const BindingEntry& entry : other.lists_->bindings) {
            if (entry.Live()) AddBinding(entry.binding->Clone());
        }
    }

    // After the lists were taken from another hook: the raises of that hook end, and what was
    // removed during them goes.
    void Settle() {
        if (lists_ == nullptr) return;
        lists_->listeners.AbortRaises();
        lists_->listeners.Compact();
        lists_->CompactBindings();
    }

    std::unique_ptr<Lists> lists_;
};

}  // namespace engine
