#pragma once

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerToken.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event;

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// How a raised argument is taken. Small plain values and object references are copied once per
// raise, so a listener that changes the field being raised does not change what the later
// listeners see; anything larger (strings, records) is passed by reference and never copied.
template <class T>
using RaisedArg = std::conditional_t<(std::is_trivially_copyable_v<T> && sizeof(T) <= 16) ||
                                         IsRef<std::remove_cv_t<T>>::value,
                                     T, const T&>;

// The class an operation (a member function pointer) belongs to.
template <class Operation>
struct MemberOf;
template <class C, class R, class... P>
struct MemberOf<R (C::*)(P...)> {
    using Class = C;
};
template <class C, class R, class... P>
struct MemberOf<R (C::*)(P...) const> {
    using Class = const C;
};
template <class C, class R, class... P>
struct MemberOf<R (C::*)(P...) noexcept> {
    using Class = C;
};
template <class C, class R, class... P>
struct MemberOf<R (C::*)(P...) const noexcept> {
    using Class = const C;
};

}  // namespace detail

// A multicast list of listeners added and removed in code; calling it calls every listener in the
// order they were added.
//
// Listeners are an object plus one of its operations (removable by that same pair or by token), or
// a function (removable by token). When the object of a listener is an engine::Object, the list
// holds it weakly: once the object is destroyed its listener is skipped (even later in the call
// that destroyed it) and dropped. Any other object is held by raw pointer and must remove its
// listener before it goes. Functions take the arguments as `const Args&...`.
//
// While the list is being called, changes take effect from the next call: a listener added now is
// not called this time, one removed now is still called this time (if it has not been already).
// A listener may call the list again; the inner call sees the changes made before it started.
// Moving, or destroying, the list from inside one of its listeners ends the calls in progress.
//
// Calling allocates nothing; adding may. A copy starts with no listeners (they belong to the live
// object, not to its data), and assigning a list leaves the target's listeners as they were.
template <class... Args>
class CallbackList {
public:
    using Function = std::function<void(const Args&...)>;

    // Whether an operation taking `const Args&...` is a different signature from one taking `Args...`.
    static constexpr bool kTakesByReference = sizeof...(Args) > 0 && (!std::is_reference_v<Args> && ...);

    CallbackList() = default;
    CallbackList(const CallbackList&) : CallbackList() {}
    CallbackList& operator=(const CallbackList&) { return *this; }
    CallbackList(CallbackList&& other) noexcept { TakeFrom(other); }
    CallbackList& operator=(CallbackList&& other) noexcept {
        if (this == &other) return *this;
        AbortRaises();
        TakeFrom(other);
        return *this;
    }
    ~CallbackList() { AbortRaises(); }

    // Adds `operation` of `object`; Derived* with an operation of its base is fine. Does nothing
    // and returns an unset token when either is null.
    template <class Target, class Operation>
        requires std::is_member_function_pointer_v<Operation>
    ListenerToken AddListener(Target* object, Operation operation) {
        using Class = typename detail::MemberOf<Operation>::Class;
        static_assert(std::is_base_of_v<std::remove_cv_t<Class>, std::remove_cv_t<Target>>,
                      "the operation is not a member of the listener's type");
        static_assert(std::is_invocable_v<Operation, Target*, const Args&...>,
                      "the operation cannot take this list's arguments");
        static_assert(sizeof(Operation) <= kOperationSize && std::is_trivially_copyable_v<Operation>);
        if (object == nullptr || operation == nullptr) return {};
        Entry entry;
        entry.call = &CallMember<Class, Operation>;
        entry.object = TargetPointer<Class>(object);
        entry.owner = OwnerHandle(object);
        std::memcpy(entry.operation, &operation, sizeof operation);
        return Append(std::move(entry));
    }

    // The same, for an operation with exactly this list's arguments; this one also picks the right
    // member of an overloaded operation (`&Counter::Set` when Set takes an int or a string).
    template <class Owner>
    ListenerToken AddListener(Owner* object, void (Owner::*operation)(Args...)) {
        return AddListener<Owner, void (Owner::*)(Args...)>(object, operation);
    }
    template <class Owner>
        requires kTakesByReference
    ListenerToken AddListener(Owner* object, void (Owner::*operation)(const Args&...)) {
        return AddListener<Owner, void (Owner::*)(const Args&...)>(object, operation);
    }

    // Adds a function, removable by its token only. Empty functions are refused (unset token).
    ListenerToken AddListener(Function function) { return AddFunction(nullptr, std::move(function)); }

    // Adds a function that lives as long as `owner`: once the owner is destroyed it is skipped and
    // dropped. A null owner means no such check.
    ListenerToken AddListener(const Object* owner, Function function) {
        return AddFunction(owner, std::move(function));
    }

    // Removes the first listener that is `operation` of `object`. Returns whether one was found.
    template <class Target, class Operation>
        requires std::is_member_function_pointer_v<Operation>
    bool RemoveListener(Target* object, Operation operation) {
        using Class = typename detail::MemberOf<Operation>::Class;
        if (object == nullptr) return false;
        const void* target = TargetPointer<Class>(object);
        const Thunk call = &CallMember<Class, Operation>;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& entry = entries_[i];
            if (!entry.Live() || entry.call != call || entry.object != target || !entry.OwnerAlive()) continue;
            if (StoredOperation<Operation>(entry) != operation) continue;
            RemoveAt(i);
            return true;
        }
        return false;
    }

    template <class Owner>
    bool RemoveListener(Owner* object, void (Owner::*operation)(Args...)) {
        return RemoveListener<Owner, void (Owner::*)(Args...)>(object, operation);
    }
    template <class Owner>
        requires kTakesByReference
    bool RemoveListener(Owner* object, void (Owner::*operation)(const Args&...)) {
        return RemoveListener<Owner, void (Owner::*)(const Args&...)>(object, operation);
    }

    bool RemoveListener(ListenerToken token) {
        if (!token.IsSet()) return false;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].Live() || entries_[i].token != token) continue;
            RemoveAt(i);
            return true;
        }
        return false;
    }

    void RemoveAllListeners() {
        if (raising_ == nullptr) {
            entries_.clear();
            return;
        }
        for (Entry& entry : entries_) MarkRemoved(entry);
    }

    // Listeners that a call made now would reach (removed ones and those of destroyed owners are
    // not counted).
    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) {
            return entry.Live() && entry.OwnerAlive();
        }));
    }

    void Invoke(detail::RaisedArg<Args>... args) {
        RaiseScope scope(*this);
        CallListeners(scope, args...);
    }
    void operator()(detail::RaisedArg<Args>... args) { Invoke(args...); }

private:
    friend class Event<Args...>;

    struct Entry;
    using Thunk = void (*)(const Entry&, const Args&...);

    // Room for any member function pointer (two words on the Itanium ABI, whatever the class).
    static constexpr std::size_t kOperationSize = 2 * sizeof(void*);
    static constexpr std::uint64_t kLive = std::numeric_limits<std::uint64_t>::max();

    // One listener. A member listener is a small thunk (object, stored operation, call function),
    // so calling it costs one indirect call, not a std::function.
    struct Entry {
        Thunk call = nullptr;
        void* object = nullptr;
        ObjectHandle owner;  // set when the owner is an Object: a dead owner is skipped
        alignas(void*) unsigned char operation[kOperationSize] = {};
        std::shared_ptr<const Function> function;
        ListenerToken token;
        std::uint64_t removedAt = kLive;  // raise serial at removal; raises up to it still call

        bool Live() const { return removedAt == kLive; }
        bool OwnerAlive() const { return owner.IsNone() || ObjectRegistry::Resolve(owner) != nullptr; }
    };

    // One call in progress, on the caller's stack. Nested calls chain through `outer`. The list
    // points at the scope only while it lives: EndRaise puts `outer` back before it goes, which
    // GCC's dangling-pointer check cannot see through.
    struct RaiseScope {
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit RaiseScope(CallbackList& list)
            : list(list), outer(list.raising_), serial(++list.clock_), count(list.entries_.size()) {
            list.raising_ = this;
        }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
        ~RaiseScope() {
            if (!aborted) list.EndRaise(*this);
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

        CallbackList& list;
        RaiseScope* outer;
        std::uint64_t serial;
        std::size_t count;  // listeners added after this call began are beyond it
        bool aborted = false;
    };

    template <class Class, class Operation>
    static void CallMember(const Entry& entry, const Args&... args) {
        // Read everything first: the listener may add to the list and move the entry.
        Class* object = static_cast<Class*>(entry.object);
        const Operation operation = StoredOperation<Operation>(entry);
        (object->*operation)(args...);
    }

    static void CallFunction(const Entry& entry, const Args&... args) {
        // Keeps the function alive even if the listener destroys the list it is called from.
        const std::shared_ptr<const Function> function = entry.function;
        (*function)(args...);
    }

    template <class Operation>
    static Operation StoredOperation(const Entry& entry) {
        Operation operation{};
        std::memcpy(&operation, entry.operation, sizeof operation);
        return operation;
    }

    // The object as the operation sees it, so that adding through Derived* and removing through
    // Base* name the same listener. Constness comes back in CallMember: a const target only ever
    // gets a const operation.
    template <class Class, class Target>
    static void* TargetPointer(Target* object) {
        return const_cast<void*>(static_cast<const void*>(static_cast<const std::remove_cv_t<Class>*>(object)));
    }

    template <class Target>
    static ObjectHandle OwnerHandle(Target* object) {
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<Target>>) {
            return static_cast<const Object*>(object)->Handle();
        } else {
            return {};
        }
    }

    ListenerToken AddFunction(const Object* owner, Function function) {
        if (!function) return {};
        Entry entry;
        entry.call = &CallFunction;
        entry.function = std::make_shared<const Function>(std::move(function));
        if (owner != nullptr) entry.owner = owner->Handle();
        return Append(std::move(entry));
    }

    ListenerToken Append(Entry entry) {
        if (raising_ == nullptr) Compact();
        entry.token = ListenerToken::Next();
        const ListenerToken token = entry.token;
        entries_.push_back(std::move(entry));
        return token;
    }

    void RemoveAt(std::size_t index) {
        if (raising_ == nullptr) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
        MarkRemoved(entries_[index]);
    }

    // Inside a call: the entry stays (indices must not move) and is dropped when the outermost
    // call ends.
    void MarkRemoved(Entry& entry) {
        if (!entry.Live()) return;
        entry.removedAt = clock_;
        dirty_ = true;
    }

    void CallListeners(const RaiseScope& scope, const Args&... args) {
        for (std::size_t i = 0; i < scope.count; ++i) {
            const Entry& entry = entries_[i];
            if (entry.removedAt < scope.serial) continue;
            if (!entry.OwnerAlive()) {
                dirty_ = true;
                continue;
            }
            entry.call(entry, args...);
            if (scope.aborted) return;
        }
    }

    void EndRaise(const RaiseScope& scope) {
        raising_ = scope.outer;
        if (raising_ == nullptr && dirty_) Compact();
    }

    void Compact() {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.Live() || !entry.OwnerAlive(); });
        dirty_ = false;
    }

    // The calls in progress stop after their current listener returns, without touching the list.
    void AbortRaises() {
        for (RaiseScope* scope = raising_; scope != nullptr; scope = scope->outer) scope->aborted = true;
        raising_ = nullptr;
    }

    void TakeFrom(CallbackList& other) {
        other.AbortRaises();
        entries_ = std::move(other.entries_);
        clock_ = other.clock_;
        other.entries_.clear();
        other.dirty_ = false;
        Compact();
    }

    std::vector<Entry> entries_;
    RaiseScope* raising_ = nullptr;
    std::uint64_t clock_ = 0;  // serial of the latest call begun
    bool dirty_ = false;       // removed or dead entries wait to be dropped
};

}  // namespace engine
