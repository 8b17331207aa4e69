/*
 * Describes the type of an operation or hook argument at run time and converts between C++
 * parameter types and ArgValue. ArgOf strips const and reference and picks an ArgTraits
 * specialization: Type() builds the descriptor, To() packs a value and From() unpacks it. From()
 * trusts the kind, so ParamType::Accepts has to pass on the same value first.
 */
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ArgValue.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

// What an operation takes, or a hook passes: a kind, and for objects the type they must be.
struct ParamType {
    ArgKind kind = ArgKind::None;
    const std::type_info* objectType = nullptr;  // for ArgKind::Object: GameObject, Transform, ...
    // Null means no class test at all: Accepts then takes any object reference.
    bool (*acceptsObject)(Object*) = nullptr;  // for ArgKind::Object: whether an object fits

    bool Accepts(const ArgValue& value) const;
    std::string Describe() const;
};

// How one C++ parameter type travels as an ArgValue.
template <class T>
struct ArgTraits {
    // Stays false for types without a specialization, which lets registration stop with a readable
    // static_assert instead of a template error.
    static constexpr bool kSupported = false;
};

template <>
struct ArgTraits<bool> {
    static constexpr bool kSupported = true;
    static ParamType Type() { return {ArgKind::Bool}; }
    // std::get throws std::bad_variant_access when another kind is held; an int is not converted
    // to a bool, nor to a float in the float version.
    static bool From(const ArgValue& v) { return std::get<bool>(v); }
    static ArgValue To(bool v) { return v; }
};
template <>
struct ArgTraits<int> {
    static constexpr bool kSupported = true;
    static ParamType Type() { return {ArgKind::Int}; }
    static int From(const ArgValue& v) { return std::get<int>(v); }
    static ArgValue To(int v) { return v; }
};
template <>
struct ArgTraits<float> {
    static constexpr bool kSupported = true;
    static ParamType Type() { return {ArgKind::Float}; }
    static float From(const ArgValue& v) { return std::get<float>(v); }
    static ArgValue To(float v) { return v; }
};
template <>
struct ArgTraits<std::string> {
    static constexpr bool kSupported = true;
    static ParamType Type() { return {ArgKind::String}; }
    // Returns a reference into the ArgValue, not a copy, so the result must not outlive the
    // argument.
    static const std::string& From(const ArgValue& v) { return std::get<std::string>(v); }
    static ArgValue To(const std::string& v) { return v; }
};
template <>
struct ArgTraits<Vector3> {
    static constexpr bool kSupported = true;
    static ParamType Type() { return {ArgKind::Vector3}; }
    static Vector3 From(const ArgValue& v) { return std::get<Vector3>(v); }
    static ArgValue To(const Vector3& v) { return v; }
};
template <>
struct ArgTraits<Color> {
    static constexpr bool kSupported = true;
    static ParamType Type() { return {ArgKind::Color}; }
    static Color From(const ArgValue& v) { return std::get<Color>(v); }
    static ArgValue To(const Color& v) { return v; }
};

// The registered name of an object type, for messages ("GameObject", "Healthy").
std::string ObjectTypeName(const std::type_info& type);

template <class T>
    requires std::is_base_of_v<Object, T>
struct ArgTraits<T*> {
    static constexpr bool kSupported = true;
    static ParamType Type() {
        // A null object fits every class, so an operation taking a pointer must cope with null.
        // dynamic_cast also lets classes derived from T through.
        return {ArgKind::Object, &typeid(T), [](Object* o) { return o == nullptr || dynamic_cast<T*>(o) != nullptr; }};
    }
    // Gives null both for an empty reference and for an object that is not a T.
    static T* From(const ArgValue& v) { return dynamic_cast<T*>(std::get<Ref<Object>>(v).Get()); }
    // Widened to Object because ArgValue has a single object alternative; From() recovers the
    // class.
    static ArgValue To(T* v) { return Ref<Object>(v); }
};
template <class T>
    requires std::is_base_of_v<Object, T>
struct ArgTraits<Ref<T>> {
    static constexpr bool kSupported = true;
    // Shares the pointer's descriptor, so a hook passing a T* can feed an operation taking a
    // Ref<T>, and the reverse.
    static ParamType Type() { return ArgTraits<T*>::Type(); }
    static Ref<T> From(const ArgValue& v) { return ArgTraits<T*>::From(v); }
    static ArgValue To(const Ref<T>& v) { return Ref<Object>(v.Get()); }
};

// Parameters are looked up without const and reference: `void Print(const std::string&)`.
template <class T>
using ArgOf = ArgTraits<std::remove_cvref_t<T>>;

}  // namespace engine
