#pragma once

#include "engine/core/CloneContext.h"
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
// A copy (components are copied by Instantiate) keeps the bindings and has no code listeners:
// those belong to the live object, not to its data. Assigning replaces the target's bindings with
// the source's and leaves the target's code listeners alone. Moving keeps everything. Raising
// allocates nothing. A hook is one pointer, null while nobody listens; bindings and code listeners
// share its one block.
template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 1, "an event hook carries zero or one argument");
    using List = CallbackList<Args...>;

public:
    using Function = typename List::Function;

    Event() = default;
    Event(const Event& other) { CloneBindingsFrom(other); }
    Event& operator=(const Event& other) {
        if (this == &other) return *this;
        ClearBindings();
        CloneBindingsFrom(other);
        return *this;
    }
    Event(Event&& other) noexcept = default;             // ends the raises of the hook moved from
    Event& operator=(Event&& other) noexcept = default;  // and of the lists it replaces
    ~Event() = default;

    // Code listeners; see CallbackList.
    template <class Target, class Operation>
    requires std::is_member_function_pointer_v<Operation> ListenerToken AddListener(Target* object,
                                                                                    Operation operation) {
        return list_.AddListener(object, operation);
    }
    template <class Owner>
    ListenerToken AddListener(Owner* object, void (Owner::*operation)(Args...)) {
        return list_.AddListener(object, operation);
    }
    template <class Owner>
    requires List::kTakesByReference ListenerToken AddListener(Owner* object,
                                                               void (Owner::*operation)(const Args&...)) {
        return list_.AddListener(object, operation);
    }
    ListenerToken AddListener(Function function) { return list_.AddListener(std::move(function)); }
    ListenerToken AddListener(const Object* owner, Function function) {
        return list_.AddListener(owner, std::move(function));
    }
    template <class Target, class Operation>
    requires std::is_member_function_pointer_v<Operation>
    bool RemoveListener(Target* object, Operation operation) { return list_.RemoveListener(object, operation); }
    template <class Owner>
    bool RemoveListener(Owner* object, void (Owner::*operation)(Args...)) {
        return list_.RemoveListener(object, operation);
    }
    template <class Owner>
    requires List::kTakesByReference bool RemoveListener(Owner* object, void (Owner::*operation)(const Args&...)) {
        return list_.RemoveListener(object, operation);
    }
    bool RemoveListener(ListenerToken token) { return list_.RemoveListener(token); }
    // Code listeners only; content bindings stay.
    void RemoveAllListeners() { list_.RemoveAllListeners(); }
    std::size_t ListenerCount() const { return list_.ListenerCount(); }

    // Content bindings: `binding` called on `target`, skipped once the target is destroyed. A
    // null binding is ignored.
    void AddBinding(const Object* target, std::unique_ptr<EventBinding> binding) {
        if (binding == nullptr) return;
        const EventBinding* shared = binding.release();
        shared->holders_ = 1;
        AddShared(target != nullptr ? target->Handle() : ObjectHandle{}, shared);
    }
    std::size_t BindingCount() const {
        return list_.Count([](const typename List::Entry& entry) { return entry.IsBinding(); });
    }
    void ClearBindings() {
        list_.RemoveWhere([](const typename List::Entry& entry) { return entry.IsBinding(); });
    }

    void Invoke(detail::RaisedArg<Args>... args) {
        if (list_.block_ == nullptr) return;  // nobody has listened yet
        // Both passes go up to the entries there as the raise begins, so additions from a
        // binding do not reach the code listeners of this same raise.
        typename List::RaiseScope scope(list_);
        if (!list_.CallPass(scope, true, args...)) return;
        list_.CallPass(scope, false, args...);
    }

private:
    void AddShared(ObjectHandle target, const EventBinding* binding) {
        list_.Append(const_cast<EventBinding*>(binding), target, List::kBindingCall);
    }

    // A copy shares the bindings, which never change once made; only their targets are the
    // copy's own, so a binding inside a copied tree calls the copied target.
    void CloneBindingsFrom(const Event& other) {
        if (other.list_.block_ == nullptr) return;
        for (std::uint32_t i = 0; i < other.list_.block_->size; ++i) {
            const typename List::Entry& entry = other.list_.block_->At(i);
            if (!entry.Live() || !entry.IsBinding()) continue;
            const auto* binding = static_cast<const EventBinding*>(entry.target);
            ++binding->holders_;
            AddShared(CloneContext::Remap(entry.owner), binding);
        }
    }

    List list_;
};

}  // namespace engine
