#pragma once

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"
#include "engine/events/EventBinding.h"
#include "engine/events/ListenerBlocks.h"
#include "engine/events/ListenerToken.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <new>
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
//
// A swarm has thousands of lists with one or two listeners each, so a list is one pointer (none
// while empty) to a single block holding its few counters and its listeners, 32 bytes each. What
// an operation listener calls (the class's operation and how to call it) is the same for every
// object that listens with it and is kept once for the whole program.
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
        Free();
        TakeFrom(other);
        return *this;
    }
    ~CallbackList() {
        AbortRaises();
        Free();
    }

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
        return Append(TargetPointer<Class>(object), OwnerHandle(object), CallIndex(operation));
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
        if (object == nullptr || block_ == nullptr) return false;
        const std::uint32_t call = KnownCallIndex(operation);
        if (call == kNoCall) return false;
        const void* target = TargetPointer<Class>(object);
        for (std::uint32_t i = 0; i < block_->size; ++i) {
            const Entry& entry = block_->At(i);
            if (!entry.Live() || entry.call != call || entry.target != target || !OwnerAlive(entry)) continue;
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
        if (!token.IsSet() || block_ == nullptr) return false;
        for (std::uint32_t i = 0; i < block_->size; ++i) {
            const Entry& entry = block_->At(i);
            if (!entry.Live() || entry.token != token) continue;
            RemoveAt(i);
            return true;
        }
        return false;
    }

    // Every listener added in code (an event hook's content bindings stay).
    void RemoveAllListeners() { RemoveWhere([](const Entry& entry) { return !entry.IsBinding(); }); }

    // Listeners that a call made now would reach (removed ones and those of destroyed owners are
    // not counted).
    std::size_t ListenerCount() const {
        return Count([](const Entry& entry) { return !entry.IsBinding() && OwnerAlive(entry); });
    }

    void Invoke(detail::RaisedArg<Args>... args) {
        if (block_ == nullptr) return;  // nobody listens
        RaiseScope scope(*this);
        CallPass(scope, false, args...);
    }
    void operator()(detail::RaisedArg<Args>... args) { Invoke(args...); }

private:
    friend class Event<Args...>;

    struct Entry;
    struct Call;
    using Thunk = void (*)(const Call&, const Entry&, const Args&...);

    // Room for any member function pointer (two words on the Itanium ABI, whatever the class).
    static constexpr std::size_t kOperationSize = 2 * sizeof(void*);
    static constexpr std::uint32_t kLive = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::uint32_t kNoCall = std::numeric_limits<std::uint32_t>::max();
    // The first calls of the table: a function listener, a content binding.
    static constexpr std::uint32_t kFunctionCall = 0;
    static constexpr std::uint32_t kBindingCall = 1;

    // What a listener calls: how (the thunk) and, for an operation, which one.
    struct Call {
        Thunk thunk = nullptr;
        alignas(void*) unsigned char operation[kOperationSize] = {};
    };

    // A function listener's function, shared with the calls running it so that a listener that
    // removes itself, or destroys the list, finishes.
    struct FunctionBox {
        explicit FunctionBox(Function f) : function(std::move(f)) {}
        std::uint32_t holders = 1;
        Function function;
    };

    // One listener. Plain bytes: the block moves them with memcpy.
    struct Entry {
        void* target;         // the object (operation), FunctionBox (function) or EventBinding
        ObjectHandle owner;   // when set, a dead owner is skipped; a binding's target
        ListenerToken token;  // unset for bindings
        std::uint32_t call;   // index into Calls()
        std::uint32_t removedAt;  // serial of the raise at removal; raises up to it still call

        bool Live() const { return removedAt == kLive; }
        bool IsBinding() const { return call == kBindingCall; }
    };
    static_assert(std::is_trivially_copyable_v<Entry>);

    struct RaiseScope;

    // The list's one allocation: its counters, then `capacity` entries (aligned for them also
    // where a pointer is narrower than an entry's handle, as in WebAssembly). What only matters
    // while the list is being called (the serials, what waits to be dropped) lives in the calls.
    struct alignas(Entry) Block {
        RaiseScope* raising = nullptr;  // the innermost call in progress
        std::uint32_t size = 0;
        std::uint32_t capacity = 0;

        Entry* Entries() { return reinterpret_cast<Entry*>(this + 1); }
        Entry& At(std::uint32_t i) { return Entries()[i]; }
    };
    static_assert(alignof(Block) >= alignof(Entry) && sizeof(Block) % alignof(Entry) == 0);

    // One call in progress, on the caller's stack. Nested calls chain through `outer`. The list
    // points at the scope only while it lives: EndRaise puts `outer` back before it goes, which
    // GCC's dangling-pointer check cannot see through.
    struct RaiseScope {
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit RaiseScope(CallbackList& list)
            : list(list), outer(list.block_->raising), outermost(outer != nullptr ? outer->outermost : this) {
            Block& block = *list.block_;
            // Outside a call nothing waits with a removal serial, so each outermost call counts
            // its serials from 1.
            serial = ++outermost->clock;
            count = block.size;
            block.raising = this;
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
        RaiseScope* outermost;
        std::uint32_t serial = 0;
        std::uint32_t count = 0;  // listeners added after this call began are beyond it
        bool aborted = false;
        // Kept by the outermost call only: the serial of the latest call begun, and whether
        // removed or dead entries wait to be dropped.
        std::uint32_t clock = 0;
        bool dirty = false;
    };

    // ---- the table of calls, one per argument list, shared by every list of that kind

    static std::deque<Call>& Calls() {
        static std::deque<Call> calls = [] {
            std::deque<Call> made(2);
            made[kFunctionCall].thunk = &CallFunction;
            made[kBindingCall].thunk = &CallBinding;
            return made;
        }();
        return calls;
    }

    // The operations of one type already in the table, with their places.
    template <class Operation>
    static std::vector<std::pair<Operation, std::uint32_t>>& KnownOperations() {
        static std::vector<std::pair<Operation, std::uint32_t>> known;
        return known;
    }

    template <class Operation>
    static std::uint32_t KnownCallIndex(Operation operation) {
        for (const auto& [known, index] : KnownOperations<Operation>()) {
            if (known == operation) return index;
        }
        return kNoCall;
    }

    template <class Operation>
    static std::uint32_t CallIndex(Operation operation) {
        if (const std::uint32_t known = KnownCallIndex(operation); known != kNoCall) return known;
        using Class = typename detail::MemberOf<Operation>::Class;
        Call call;
        call.thunk = &CallMember<Class, Operation>;
        std::memcpy(call.operation, &operation, sizeof operation);
        std::deque<Call>& calls = Calls();
        const auto index = static_cast<std::uint32_t>(calls.size());
        calls.push_back(call);
        KnownOperations<Operation>().emplace_back(operation, index);
        return index;
    }

    template <class Class, class Operation>
    static void CallMember(const Call& call, const Entry& entry, const Args&... args) {
        Class* object = static_cast<Class*>(entry.target);
        Operation operation{};
        std::memcpy(&operation, call.operation, sizeof operation);
        (object->*operation)(args...);
    }

    static void CallFunction(const Call&, const Entry& entry, const Args&... args) {
        // Held for the call: the listener may remove itself or destroy the list it is called from.
        FunctionBox* box = static_cast<FunctionBox*>(entry.target);
        ++box->holders;
        struct Release {
            FunctionBox* box;
            ~Release() { ReleaseFunction(box); }
        } release{box};
        box->function(args...);
    }

    static void CallBinding(const Call&, const Entry& entry, const Args&... args) {
        Object* target = ObjectRegistry::Resolve(entry.owner);
        if (target == nullptr) return;
        const EventBinding* binding = static_cast<const EventBinding*>(entry.target);
        ++binding->holders_;
        struct Release {
            const EventBinding* binding;
            ~Release() { ReleaseBinding(binding); }
        } release{binding};
        binding->Invoke(*target, ArgumentPointer(args...));
    }

    static const void* ArgumentPointer() { return nullptr; }
    template <class T>
    static const void* ArgumentPointer(const T& argument) {
        return std::addressof(argument);
    }
    template <class T, class U, class... Rest>
    static const void* ArgumentPointer(const T&, const U&, const Rest&...) {
        return nullptr;  // content binds hooks of one argument at most
    }

    static void ReleaseFunction(FunctionBox* box) {
        if (--box->holders == 0) delete box;
    }
    static void ReleaseBinding(const EventBinding* binding) {
        if (--binding->holders_ == 0) delete binding;
    }
    static void Release(const Entry& entry) {
        if (entry.call == kFunctionCall) ReleaseFunction(static_cast<FunctionBox*>(entry.target));
        if (entry.call == kBindingCall) ReleaseBinding(static_cast<const EventBinding*>(entry.target));
    }

    // ---- the block

    static bool OwnerAlive(const Entry& entry) {
        return entry.owner.IsNone() || ObjectRegistry::Resolve(entry.owner) != nullptr;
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

    bool Raising() const { return block_ != nullptr && block_->raising != nullptr; }

    ListenerToken AddFunction(const Object* owner, Function function) {
        if (!function) return {};
        auto* box = new FunctionBox(std::move(function));
        return Append(box, owner != nullptr ? owner->Handle() : ObjectHandle{}, kFunctionCall);
    }

    ListenerToken Append(void* target, ObjectHandle owner, std::uint32_t call) {
        if (!Raising()) Compact();
        const ListenerToken token = call == kBindingCall ? ListenerToken{} : ListenerToken::Next();
        Reserve();
        block_->At(block_->size++) = Entry{target, owner, token, call, kLive};
        return token;
    }

    static std::size_t BlockBytes(std::uint32_t capacity) { return sizeof(Block) + capacity * sizeof(Entry); }

    // Room for one more entry. A few listeners is the usual case, so a small list grows by one.
    void Reserve() {
        const std::uint32_t size = block_ != nullptr ? block_->size : 0;
        const std::uint32_t capacity = block_ != nullptr ? block_->capacity : 0;
        if (size < capacity) return;
        const std::uint32_t grown = capacity < 4 ? capacity + 1 : capacity * 2;
        auto* block = static_cast<Block*>(ListenerBlocks::Allocate(BlockBytes(grown)));
        new (block) Block();
        if (block_ != nullptr) {
            *block = *block_;
            std::memcpy(static_cast<void*>(block->Entries()), block_->Entries(), size * sizeof(Entry));
            ListenerBlocks::Free(block_, BlockBytes(capacity));
        }
        block->capacity = grown;
        block_ = block;
    }

    void RemoveAt(std::uint32_t index) {
        if (Raising()) {
            MarkRemoved(block_->At(index));
            return;
        }
        const Entry removed = block_->At(index);
        Entry* entries = block_->Entries();
        std::memmove(static_cast<void*>(entries + index), entries + index + 1,
                     (block_->size - index - 1) * sizeof(Entry));
        --block_->size;
        Release(removed);
        if (block_->size == 0) Free();
    }

    // Inside a call: the entry stays (indices must not move) and is dropped when the outermost
    // call ends.
    void MarkRemoved(Entry& entry) {
        if (!entry.Live()) return;
        RaiseScope& outermost = *block_->raising->outermost;
        entry.removedAt = outermost.clock;
        outermost.dirty = true;
    }

    template <class Predicate>
    void RemoveWhere(const Predicate& remove) {
        if (block_ == nullptr) return;
        if (Raising()) {
            for (std::uint32_t i = 0; i < block_->size; ++i) {
                if (remove(block_->At(i))) MarkRemoved(block_->At(i));
            }
            return;
        }
        Keep([&](const Entry& entry) { return !remove(entry); });
    }

    template <class Predicate>
    std::size_t Count(const Predicate& counts) const {
        if (block_ == nullptr) return 0;
        std::size_t n = 0;
        for (std::uint32_t i = 0; i < block_->size; ++i) {
            const Entry& entry = block_->At(i);
            if (entry.Live() && counts(entry)) ++n;
        }
        return n;
    }

    // Calls the bindings, or the code listeners, that were there when `scope` began. False when
    // the list was moved or destroyed by a listener, which ends the call.
    bool CallPass(const RaiseScope& scope, bool bindings, const Args&... args) {
        for (std::uint32_t i = 0; i < scope.count; ++i) {
            // A copy: the listener may add to the list and move the block.
            const Entry entry = block_->At(i);
            if (entry.removedAt < scope.serial || entry.IsBinding() != bindings) continue;
            if (!bindings && !OwnerAlive(entry)) {
                scope.outermost->dirty = true;
                continue;
            }
            const Call& call = Calls()[entry.call];
            call.thunk(call, entry, args...);
            if (scope.aborted) return false;
        }
        return true;
    }

    void EndRaise(const RaiseScope& scope) {
        block_->raising = scope.outer;
        if (scope.outer == nullptr && scope.dirty) Compact();
    }

    // Drops removed entries and code listeners of dead owners; an emptied list frees its block.
    void Compact() {
        Keep([](const Entry& entry) { return entry.Live() && (entry.IsBinding() || OwnerAlive(entry)); });
    }

    template <class Predicate>
    void Keep(const Predicate& keep) {
        if (block_ == nullptr) return;
        Entry* entries = block_->Entries();
        std::uint32_t kept = 0;
        for (std::uint32_t i = 0; i < block_->size; ++i) {
            if (keep(entries[i])) {
                entries[kept++] = entries[i];
            } else {
                Release(entries[i]);
            }
        }
        block_->size = kept;
        if (kept == 0) Free();
    }

    void Free() {
        if (block_ == nullptr) return;
        for (std::uint32_t i = 0; i < block_->size; ++i) Release(block_->At(i));
        ListenerBlocks::Free(block_, BlockBytes(block_->capacity));
        block_ = nullptr;
    }

    // The calls in progress stop after their current listener returns, without touching the list.
    void AbortRaises() {
        if (block_ == nullptr) return;
        for (RaiseScope* scope = block_->raising; scope != nullptr; scope = scope->outer) scope->aborted = true;
        block_->raising = nullptr;
    }

    void TakeFrom(CallbackList& other) {
        other.AbortRaises();
        block_ = std::exchange(other.block_, nullptr);
        Compact();
    }

    Block* block_ = nullptr;
};

}  // namespace engine
