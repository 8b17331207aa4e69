/*
 * Builds TypeInfo entries from C++ classes and enumerations. The Reflect constructor picks the
 * kind, fills in the factories T allows and hands the entry to TypeRegistry; the chained calls
 * then add members to that same entry. Each member is stored with its type erased, as lambdas that
 * cast a void pointer back to T, so callers must pass the pointer of the type that registered it.
 */
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/reflect/Codecs.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>
#include <type_traits>

namespace engine {

// Registers a type for content, in one chain in the type's own source file. A static member of
// the type holds the result, so the chain may name private fields:
//
//   // FollowersSpawner.h
//   static const engine::TypeInfo& typeInfo;
//   // FollowersSpawner.cpp
//   const engine::TypeInfo& FollowersSpawner::typeInfo =
//   engine::Reflect<FollowersSpawner>("FollowersSpawner")
//       .Base<engine::Component>()
//       .Field("spawnCount", &FollowersSpawner::spawnCount)
//       .Hook("OnSpawned", &FollowersSpawner::OnSpawned)
//       .Operation("Spawn", &FollowersSpawner::Spawn);
//
// Components, assets and records (any other class, embedded in them) all register this way.
template <class T>
class Reflect {
public:
    explicit Reflect(std::string name);

    template <class B>
    Reflect& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base of the type");
        // Only the type index is kept, since the base may not be registered yet. A second Base
        // call replaces the first.
        info_->baseType_ = std::type_index(typeid(B));
        return *this;
    }

    template <class V>
    Reflect& Field(std::string name, V T::*member) {
        // static_cast from void* does no checking and no adjustment: self must be exactly a T
        // pointer, which owner->FromObject supplies for objects.
        info_->fields_.push_back(
            {std::move(name), &CodecFor<V>(), [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); }});
        return *this;
    }

    template <class... A>
    Reflect& Hook(std::string name, Event<A...> T::*member);

    template <class R, class... P>
    Reflect& Operation(std::string name, R (T::*operation)(P...)) {
        // P is passed explicitly and the lambda's type deduced. Whatever the operation returns is
        // dropped.
        return AddOperation<P...>(std::move(name), [operation](T& self, auto&&... args) {
            (self.*operation)(std::forward<decltype(args)>(args)...);
        });
    }
    template <class R, class... P>
    Reflect& Operation(std::string name, R (T::*operation)(P...) const) {
        // A pointer to a const method is a distinct type, so it needs its own overload.
        return AddOperation<P...>(std::move(name), [operation](T& self, auto&&... args) {
            (self.*operation)(std::forward<decltype(args)>(args)...);
        });
    }

    operator const TypeInfo&() const { return *info_; }

private:
    template <class... P, class Call>
    Reflect& AddOperation(std::string name, Call call);

    // Points at the entry handed to TypeRegistry; the builder does not own it.
    TypeInfo* info_;
};

// Registers an enumeration: its content name and its values, by name and number.
template <class E>
class ReflectEnum {
public:
    explicit ReflectEnum(std::string name) {
        info_ = &TypeRegistry::Add(std::make_unique<TypeInfo>(std::move(name), TypeInfo::Kind::Enum, typeid(E)));
    }
    ReflectEnum& Value(std::string name, E value) {
        info_->enumValues_.push_back({std::move(name), static_cast<std::int64_t>(value)});
        return *this;
    }
    operator const TypeInfo&() const { return *info_; }

private:
    TypeInfo* info_;
};

// ---------------------------------------------------------------- implementation

template <class T>
Reflect<T>::Reflect(std::string name) {
    // Anything that is neither a Component nor an Asset counts as a Record, including other
    // classes derived from Object.
    constexpr TypeInfo::Kind kind = std::is_base_of_v<Component, T> ? TypeInfo::Kind::Component
                                    : std::is_base_of_v<Asset, T>   ? TypeInfo::Kind::Asset
                                                                    : TypeInfo::Kind::Record;
    auto info = std::make_unique<TypeInfo>(std::move(name), kind, typeid(T));
    if constexpr (std::is_base_of_v<Object, T>) {
        // dynamic_cast both checks the class and adjusts the address to the T part. Types not
        // derived from Object leave this empty, so FromObject gives null for them.
        info->fromObject_ = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    }
    // Abstract types, or those without a default constructor, still register and can serve as
    // bases, but CreateComponent returns null for them.
    if constexpr (kind == TypeInfo::Kind::Component && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->createComponent_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info->moments_ = Component::MomentsOf<T>();
        if constexpr (std::is_copy_constructible_v<T>) {
            // The cast is unchecked and the copy is exactly a T, so a component of a derived class
            // would lose its own part.
            info->clone_ = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
        }
    }
    if constexpr (kind == TypeInfo::Kind::Asset && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->createAsset_ = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        // The raw pointer stays good after the unique_ptr is moved, because the TypeInfo itself
        // does not move.
        TypeInfo* raw = info.get();
        // Runs when Defaults() is called, not here, so it sees the fields that the chain adds
        // later.
        info->defaults_ = [raw](nlohmann::json& out) {
            T value{};
            Object* object = nullptr;
            if constexpr (std::is_base_of_v<Object, T>) object = &value;
            raw->WriteFields(&value, object, out);
        };
    }
    // Has to come last: the move leaves info empty, so everything above must be set by now.
    info_ = &TypeRegistry::Add(std::move(info));
}

template <class T>
template <class... A>
Reflect<T>& Reflect<T>::Hook(std::string name, Event<A...> T::*member) {
    using E = Event<A...>;
    HookInfo hook;
    hook.name = std::move(name);
    hook.param = Codec<E>::template HookParam<A...>();
    hook.toArg = Codec<E>::template HookArg<A...>();
    // An empty toArg means the hook's argument has no ArgValue form; such a hook can still fire
    // bindings that use a constant.
    hook.passable = static_cast<bool>(hook.toArg);
    hook.addBinding = [member](void* self, const Object* target, std::unique_ptr<EventBinding> b) {
        (static_cast<T*>(self)->*member).AddBinding(target, std::move(b));
    };
    hook.addSignal = [member](void* self, std::function<void()> signal) {
        // The listener takes the hook's arguments only to match its signature and discards them.
        return (static_cast<T*>(self)->*member).AddListener([signal](const A&...) { signal(); });
    };
    hook.removeListener = [member](void* self, ListenerToken token) {
        return (static_cast<T*>(self)->*member).RemoveListener(token);
    };
    // Pushed before the field below, which copies the name from hooks_.back() because name and
    // hook have been moved from.
    info_->hooks_.push_back(std::move(hook));
    // The hook is also a field: content writes its bindings under the hook's name.
    info_->fields_.push_back({info_->hooks_.back().name, &CodecFor<E>(),
                              [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); }});
    return *this;
}

template <class T>
template <class... P, class Call>
Reflect<T>& Reflect<T>::AddOperation(std::string name, Call call) {
    static_assert(sizeof...(P) <= 1, "a registered operation takes zero or one argument");
    static_assert((ArgOf<P>::kSupported && ...),
                  "operation arguments must be bool, int, float, string, vector, colour or an object");
    OperationInfo op;
    op.name = std::move(name);
    // The fold runs over one type at most, so it yields that type's descriptor; with no parameter
    // op.param keeps ArgKind::None.
    if constexpr (sizeof...(P) == 1) op.param = (ArgOf<P>::Type(), ...);
    op.invoke = [call](void* self, const ArgValue& argument) {
        if constexpr (sizeof...(P) == 0) {
            call(*static_cast<T*>(self));
        } else {
            // From() throws on a value of another kind, so callers check op.param.Accepts first,
            // as OperationBinding::Invoke does.
            call(*static_cast<T*>(self), ArgOf<P>::From(argument)...);
        }
    };
    info_->operations_.push_back(std::move(op));
    return *this;
}

}  // namespace engine
