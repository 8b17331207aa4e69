/*
 * Chooses at compile time how a field of each C++ type is read from JSON and written back.
 * CodecFor gives the one codec of a type, and the codecs of lists and optional values call it
 * again for the type inside, so nested types need no code of their own. A read takes the JSON
 * value, an untyped pointer to the field and the shared ReadContext, which gathers errors as well
 * as the references and bindings to settle later. Those pending entries point at the fields they
 * fill, so the fields must neither move nor die until they are settled.
 */
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/OperationBinding.h"
#include "engine/reflect/ParamType.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueCodec.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// The codec of each field type. Content writes:
//   bool, numbers, strings           as JSON values
//   Vector2/3/4                      [x, y, z]
//   Quaternion                       [x, y, z] Euler angles in degrees
//   Color                            "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1
//   enumerations                     their name ("EaseOut") or number (3)
//   records                          { "field": value, ... }
//   lists                            [ ... ]
//   optional values                  null, or the value
//   AnimationCurve                   [ {"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, ... ]
//   references to scene objects      "Path/To/Object", to components "Path/To/Object#Type",
//                                    to assets "values/Followers"; null for none
//   event hooks                      [ {"target": "Path#Type", "operation": "Name", "argument": 3}, ... ]
// (Codec and HasOwnCodec are declared in ValueCodec.h.) Lists, optional values, references and
// hooks have codecs of their own; every other class is a record.
template <class T>
struct HasOwnCodec<std::vector<T>> : std::true_type {};
// The record codec takes any class that is not marked here, so a template class with its own codec
// needs a marker. Color, std::string and the vectors do without one, because a full specialisation
// wins over a partial one.
template <class T>
struct HasOwnCodec<std::optional<T>> : std::true_type {};
template <class T>
struct HasOwnCodec<Ref<T>> : std::true_type {};
template <class... Args>
struct HasOwnCodec<Event<Args...>> : std::true_type {};

// One codec per type, built on first use and kept until the program ends, so the reference may be
// stored. `T` must be the exact type of the field, because codecs cast the untyped pointers they
// get without a check.
template <class T>
const ValueCodec& CodecFor() {
    static const Codec<T> codec;
    return codec;
}

// The templates below see JSON only through these functions (Codecs.cpp), so that a source file
// registering its types does not compile the JSON library.
namespace codec_detail {
// The Read functions that return bool have already reported the error when they return false, so
// the caller just returns and leaves its target alone.
bool ReadNumber(const nlohmann::json& v, double& out, ReadContext& context);
// Takes 3 and 3.0 but not 3.5. The result is only known to fit an int64; a narrower type needs its
// own range check.
bool ReadWhole(const nlohmann::json& v, std::int64_t& out, ReadContext& context);
// Whether `d` is within +-`largest`; if not, says so at the current place.
bool FitsFloat(double d, double largest, ReadContext& context);
// `out` must have room for `count` floats, and the list must hold exactly that many.
bool ReadFloats(const nlohmann::json& v, float* out, std::size_t count, ReadContext& context);
// `type` may be null, for a class that was never registered; `cppName` then names it in the error.
void ReadRecord(const TypeInfo* type, const char* cppName, const nlohmann::json& v, void* target,
                ReadContext& context);
void WriteRecord(const TypeInfo* type, const void* source, nlohmann::json& out);
void WriteWhole(std::int64_t value, nlohmann::json& out);
void WriteUnsigned(std::uint64_t value, nlohmann::json& out);
void WriteNumber(double value, nlohmann::json& out);
void WriteFloats(const float* in, std::size_t count, nlohmann::json& out);
// Enumerations by name or number; `typeName` is for messages.
bool ReadEnum(const TypeInfo* type, const std::string& typeName, const nlohmann::json& v, std::int64_t& out,
              ReadContext& context);
// Writes the name if there is one, otherwise the number; `type` may be null.
void WriteEnum(const TypeInfo* type, std::int64_t number, nlohmann::json& out);
// Lists: whether `v` is one (if not, says so), its size and items; WriteList makes `out` an empty
// list and AppendItem adds a null item to fill in.
bool ExpectList(const nlohmann::json& v, ReadContext& context);
// ListSize and ListItem do not check what they are given: call ExpectList first and keep the index
// below the size.
std::size_t ListSize(const nlohmann::json& v);
const nlohmann::json& ListItem(const nlohmann::json& v, std::size_t index);
void WriteList(nlohmann::json& out);
nlohmann::json& AppendItem(nlohmann::json& out);
bool IsNull(const nlohmann::json& v);
void WriteNull(nlohmann::json& out);
// A reference: a path to resolve once every object exists, or an error when `v` is not a string.
void ReadReference(const nlohmann::json& v, RefKind kind, const std::type_info& type,
                   std::function<bool(Object*)> assign, ReadContext& context);
// A null object is written as null.
void WriteReference(const Object* object, nlohmann::json& out);
// `hookParam` tells what the hook passes, `toArg` converts a raised argument (it is empty when
// operations cannot take that kind), and `add` puts a finished binding on the hook. Both functions
// have to be copyable, as each entry keeps its own.
void ReadBindings(const nlohmann::json& v, ReadContext& context, ParamType hookParam,
                  std::function<ArgValue(const void*)> toArg, std::function<void(const Object* target, std::unique_ptr<EventBinding>)> add);
}  // namespace codec_detail

template <>
class Codec<bool> : public ValueCodec {
public:
    std::string TypeName() const override { return "bool"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    void WriteTo(const void* source, nlohmann::json& out) const override;
};

// bool counts as an integral type in C++, so it is shut out here and keeps its true and false
// form.
template <class T>
class Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : public ValueCodec {
public:
    std::string TypeName() const override { return "int"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        std::int64_t n = 0;
        if (!codec_detail::ReadWhole(v, n, context)) return;
        // The upper bound is compared as unsigned because the largest uint64 would turn into -1 as
        // an int64 and refuse every positive number. For a uint8 field, 300 fails against 255 and
        // -1 fails against the lower bound 0.
        if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (n > 0 && static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            return context.Error(std::to_string(n) + " is out of range");
        *static_cast<T*>(target) = static_cast<T>(n);
    }
    void WriteTo(const void* source, nlohmann::json& out) const override {
        const T value = *static_cast<const T*>(source);
        // Widening through the signed form would make unsigned values above INT64_MAX negative.
        if constexpr (std::is_unsigned_v<T>)
            codec_detail::WriteUnsigned(value, out);
        else
            codec_detail::WriteWhole(value, out);
    }
};

template <class T>
class Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> : public ValueCodec {
public:
    std::string TypeName() const override { return "float"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        double d = 0;
        if (!codec_detail::ReadNumber(v, d, context)) return;
        // The limit is that of `T`: 1e39 is too large for a float field but fits a double.
        if (!codec_detail::FitsFloat(d, std::numeric_limits<T>::max(), context)) return;
        *static_cast<T*>(target) = static_cast<T>(d);
    }
    void WriteTo(const void* source, nlohmann::json& out) const override {
        codec_detail::WriteNumber(*static_cast<const T*>(source), out);
    }
};

template <>
class Codec<std::string> : public ValueCodec {
public:
    std::string TypeName() const override { return "string"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    void WriteTo(const void* source, nlohmann::json& out) const override;
};

// Shared by the vector types, which need a static length() and an index operator. The scratch
// arrays hold four floats, so a longer type would overrun them.
template <class V>
class VectorCodec : public ValueCodec {
public:
    std::string TypeName() const override { return "vector" + std::to_string(V::length()); }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        float f[4];
        // Copied only once all the numbers are good, so [1, 2, "x"] leaves the old vector whole.
        if (codec_detail::ReadFloats(v, f, V::length(), context)) {
            V& out = *static_cast<V*>(target);
            for (int i = 0; i < V::length(); ++i) out[i] = f[i];
        }
    }
    void WriteTo(const void* source, nlohmann::json& out) const override {
        const V& in = *static_cast<const V*>(source);
        float f[4];
        for (int i = 0; i < V::length(); ++i) f[i] = in[i];
        codec_detail::WriteFloats(f, V::length(), out);
    }
};
// Deriving from the shared template gives each vector a full specialisation, which is chosen ahead
// of the record codec.
template <>
class Codec<Vector2> : public VectorCodec<Vector2> {};
template <>
class Codec<Vector3> : public VectorCodec<Vector3> {};
template <>
class Codec<Vector4> : public VectorCodec<Vector4> {};

// Content holds three angles, not the four components, so both directions convert through
// Rotations.
template <>
class Codec<Quaternion> : public ValueCodec {
public:
    std::string TypeName() const override { return "rotation"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    void WriteTo(const void* source, nlohmann::json& out) const override;
};

template <>
class Codec<Color> : public ValueCodec {
public:
    std::string TypeName() const override { return "colour"; }
    // Takes a hex string or four numbers; WriteTo produces the string form alone.
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    void WriteTo(const void* source, nlohmann::json& out) const override;
};

template <>
class Codec<AnimationCurve> : public ValueCodec {
public:
    std::string TypeName() const override { return "curve"; }
    // Replaces the whole curve or, after an error in any key, nothing.
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    void WriteTo(const void* source, nlohmann::json& out) const override;
};

template <class E>
class Codec<E, std::enable_if_t<std::is_enum_v<E>>> : public ValueCodec {
public:
    std::string TypeName() const override {
        // The registry is asked on each call and the answer is not kept, so this codec may be
        // created before the enumeration is registered.
        const TypeInfo* info = TypeRegistry::Find(typeid(E));
        return info ? info->Name() : "enumeration";
    }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        std::int64_t n = 0;
        // Without a registration names are refused, but numbers still pass.
        if (codec_detail::ReadEnum(TypeRegistry::Find(typeid(E)), TypeName(), v, n, context))
            *static_cast<E*>(target) = static_cast<E>(n);
    }
    void WriteTo(const void* source, nlohmann::json& out) const override {
        codec_detail::WriteEnum(TypeRegistry::Find(typeid(E)),
                                static_cast<std::int64_t>(*static_cast<const E*>(source)), out);
    }
};

// `T` cannot be bool: std::vector<bool> packs its items, so there is no item address to hand to
// the inner codec.
template <class T>
class Codec<std::vector<T>> : public ValueCodec {
public:
    std::string TypeName() const override { return "list of " + CodecFor<T>().TypeName(); }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        if (!codec_detail::ExpectList(v, context)) return;
        auto& out = *static_cast<std::vector<T>*>(target);
        // Sized first: references read into elements keep pointing at them until resolved.
        const std::size_t size = codec_detail::ListSize(v);
        // The old items are dropped even if the new ones fail. An item that cannot be read stays
        // in the list with what its codec left there, so the later ones keep their index.
        out.assign(size, T{});
        for (std::size_t i = 0; i < size; ++i) {
            ReadContext::Step step(context, i);
            CodecFor<T>().Read(codec_detail::ListItem(v, i), &out[i], context);
        }
    }
    void WriteTo(const void* source, nlohmann::json& out) const override {
        codec_detail::WriteList(out);
        // Each item is filled before the next is appended, as appending may move those already in
        // the array.
        for (const T& item : *static_cast<const std::vector<T>*>(source))
            CodecFor<T>().WriteTo(&item, codec_detail::AppendItem(out));
    }
};

template <class T>
class Codec<std::optional<T>> : public ValueCodec {
public:
    std::string TypeName() const override { return CodecFor<T>().TypeName() + " or null"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        auto& out = *static_cast<std::optional<T>*>(target);
        // Null is taken at this level: for an optional reference it empties the optional, and the
        // inner codec never sees it.
        if (codec_detail::IsNull(v)) return out.reset();
        // A value already present is read over, not replaced, so a record inside keeps the fields
        // that the content does not mention.
        if (!out) out.emplace();
        CodecFor<T>().Read(v, &*out, context);
    }
    void WriteTo(const void* source, nlohmann::json& out) const override {
        const auto& in = *static_cast<const std::optional<T>*>(source);
        if (in)
            CodecFor<T>().WriteTo(&*in, out);
        else
            codec_detail::WriteNull(out);
    }
};

template <class T>
class Codec<Ref<T>> : public ValueCodec {
public:
    // Found from the base class of `T`; what is neither an asset nor a component counts as a scene
    // object. `T` must be a complete type here for the base to be known.
    static constexpr RefKind kKind = std::is_base_of_v<Asset, T>       ? RefKind::Asset
                                     : std::is_base_of_v<Component, T> ? RefKind::Component
                                                                       : RefKind::SceneObject;
    std::string TypeName() const override { return "reference to " + ObjectTypeName(typeid(T)); }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        auto* ref = static_cast<Ref<T>*>(target);
        // Null clears the reference at once, while a path leaves the old value in place until it
        // is resolved.
        if (codec_detail::IsNull(v)) return ref->Reset();
        codec_detail::ReadReference(
            v, kKind, typeid(T),
            [ref](Object* found) {
                                  T* typed = dynamic_cast<T*>(found);
                                  // Both a null object and one of another type end here. The false
                                  // tells the resolver that nothing was assigned, and the
                                  // reference keeps its value.
                                  if (typed == nullptr) return false;
                                  *ref = typed;
                                  return true;
            },
            context);
    }
    void WriteTo(const void* source, nlohmann::json& out) const override {
        // A reference whose Get returns null is written as null.
        codec_detail::WriteReference(static_cast<const Ref<T>*>(source)->Get(), out);
    }
};

template <class... Args>
class Codec<Event<Args...>> : public ValueCodec {
public:
    std::string TypeName() const override { return "event hook"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        auto* event = static_cast<Event<Args...>*>(target);
        // The first function gives the kind of argument and the second the conversion; both look
        // at the first event argument alone, so an Event<int, float> offers its int.
        codec_detail::ReadBindings(v, context, HookParam<Args...>(), HookArg<Args...>(),
                                   [event](const Object* target, std::unique_ptr<EventBinding> b) { event->AddBinding(target, std::move(b)); });
    }
    // Bindings are not written back: the result is an empty list whatever the hook holds.
    void WriteTo(const void*, nlohmann::json& out) const override { codec_detail::WriteList(out); }

    // What a hook with these arguments passes, and how its raised argument becomes an ArgValue
    // (none when the argument is of a kind operations cannot take).
    template <class... A>
    static ParamType HookParam() {
        // Tested first because First needs at least one type and would not compile for an event
        // without arguments.
        if constexpr (sizeof...(A) == 0) {
            return {};
        } else {
            using Traits = ArgOf<typename First<A...>::type>;
            // An argument of an unsupported kind gives the same empty ParamType as a hook without
            // arguments.
            if constexpr (Traits::kSupported) return Traits::Type();
            else return {};
        }
    }
    template <class... A>
    static std::function<ArgValue(const void*)> HookArg() {
        if constexpr (sizeof...(A) == 0) {
            // A hook without arguments still gets a callable function, which ignores the pointer
            // and returns the empty ArgValue.
            return [](const void*) { return ArgValue{}; };
        } else {
            using Raw = std::remove_cvref_t<typename First<A...>::type>;
            // References and const are stripped first, so `const std::string&` and `std::string`
            // are converted alike.
            if constexpr (ArgTraits<Raw>::kSupported) {
                // `raw` must point at a live `Raw`: the cast is unchecked and the pointer is read
                // at once.
                return [](const void* raw) { return ArgTraits<Raw>::To(*static_cast<const Raw*>(raw)); };
            } else {
                // An empty std::function, not one that returns nothing: test it before calling it.
                return nullptr;
            }
        }
    }

private:
    // Names the first type of a list and ignores the others.
    template <class A0, class...>
    struct First {
        using type = A0;
    };
};

// Records: any other class, registered with Reflect<T> as a record.
template <class T>
class Codec<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T> && !HasOwnCodec<T>::value>>
    : public ValueCodec {
public:
    std::string TypeName() const override {
        const TypeInfo* info = TypeRegistry::Find(typeid(T));
        // The fallback is the compiler's own name for the class, which differs between compilers
        // and may be hard to read.
        return info ? info->Name() : typeid(T).name();
    }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        // Looked up at the time of reading, so a record may be registered after a type that holds
        // it, as long as both are known before content is read.
        codec_detail::ReadRecord(TypeRegistry::Find(typeid(T)), typeid(T).name(), v, target, context);
    }
    void WriteTo(const void* source, nlohmann::json& out) const override {
        // An unregistered class is written as an empty object, with no error, since writing has no
        // context to report to.
        codec_detail::WriteRecord(TypeRegistry::Find(typeid(T)), source, out);
    }
};

}  // namespace engine
