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
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueCodec.h"

#include <cstdint>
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
template <class T, class Enable = void>
class Codec;

// Class types with a codec of their own; every other class is read as a registered record.
template <class T>
struct HasOwnCodec : std::false_type {};
template <class T>
struct HasOwnCodec<std::vector<T>> : std::true_type {};
template <class T>
struct HasOwnCodec<std::optional<T>> : std::true_type {};
template <class T>
struct HasOwnCodec<Ref<T>> : std::true_type {};
template <class... Args>
struct HasOwnCodec<Event<Args...>> : std::true_type {};

template <class T>
const ValueCodec& CodecFor() {
    static const Codec<T> codec;
    return codec;
}

namespace codec_detail {
bool ReadNumber(const nlohmann::json& v, double& out, ReadContext& context);
bool ReadWhole(const nlohmann::json& v, std::int64_t& out, ReadContext& context);
// Whether `d` is within +-`largest`; if not, says so at the current place.
bool FitsFloat(double d, double largest, ReadContext& context);
bool ReadFloats(const nlohmann::json& v, float* out, std::size_t count, ReadContext& context);
void ReadRecord(const TypeInfo* type, const char* cppName, const nlohmann::json& v, void* target,
                ReadContext& context);
nlohmann::json WriteRecord(const TypeInfo* type, const void* source);
void ReadBindings(const nlohmann::json& v, ReadContext& context, ParamType hookParam,
                  std::function<ArgValue(const void*)> toArg, std::function<void(std::unique_ptr<EventBinding>)> add);
}  // namespace codec_detail

template <>
class Codec<bool> : public ValueCodec {
public:
    std::string TypeName() const override { return "bool"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        if (!v.is_boolean()) return context.Error("expected true or false, got " + DescribeJson(v));
        *static_cast<bool*>(target) = v.get<bool>();
    }
    nlohmann::json Write(const void* source) const override { return *static_cast<const bool*>(source); }
};

template <class T>
class Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : public ValueCodec {
public:
    std::string TypeName() const override { return "int"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        std::int64_t n = 0;
        if (!codec_detail::ReadWhole(v, n, context)) return;
        if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (n > 0 && static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            return context.Error(std::to_string(n) + " is out of range");
        *static_cast<T*>(target) = static_cast<T>(n);
    }
    nlohmann::json Write(const void* source) const override { return *static_cast<const T*>(source); }
};

template <class T>
class Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> : public ValueCodec {
public:
    std::string TypeName() const override { return "float"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        double d = 0;
        if (!codec_detail::ReadNumber(v, d, context)) return;
        if (!codec_detail::FitsFloat(d, std::numeric_limits<T>::max(), context)) return;
        *static_cast<T*>(target) = static_cast<T>(d);
    }
    nlohmann::json Write(const void* source) const override { return *static_cast<const T*>(source); }
};

template <>
class Codec<std::string> : public ValueCodec {
public:
    std::string TypeName() const override { return "string"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        if (!v.is_string()) return context.Error("expected a string, got " + DescribeJson(v));
        *static_cast<std::string*>(target) = v.get<std::string>();
    }
    nlohmann::json Write(const void* source) const override { return *static_cast<const std::string*>(source); }
};

template <class V>
class VectorCodec : public ValueCodec {
public:
    std::string TypeName() const override { return "vector" + std::to_string(V::length()); }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        float f[4];
        if (codec_detail::ReadFloats(v, f, V::length(), context)) {
            V& out = *static_cast<V*>(target);
            for (int i = 0; i < V::length(); ++i) out[i] = f[i];
        }
    }
    nlohmann::json Write(const void* source) const override {
        const V& in = *static_cast<const V*>(source);
        nlohmann::json out = nlohmann::json::array();
        for (int i = 0; i < V::length(); ++i) out.push_back(in[i]);
        return out;
    }
};
template <>
class Codec<Vector2> : public VectorCodec<Vector2> {};
template <>
class Codec<Vector3> : public VectorCodec<Vector3> {};
template <>
class Codec<Vector4> : public VectorCodec<Vector4> {};

template <>
class Codec<Quaternion> : public ValueCodec {
public:
    std::string TypeName() const override { return "rotation"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    nlohmann::json Write(const void* source) const override;
};

template <>
class Codec<Color> : public ValueCodec {
public:
    std::string TypeName() const override { return "colour"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    nlohmann::json Write(const void* source) const override;
};

template <>
class Codec<AnimationCurve> : public ValueCodec {
public:
    std::string TypeName() const override { return "curve"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    nlohmann::json Write(const void* source) const override;
};

template <class E>
class Codec<E, std::enable_if_t<std::is_enum_v<E>>> : public ValueCodec {
public:
    std::string TypeName() const override {
        const TypeInfo* info = TypeRegistry::Find(typeid(E));
        return info ? info->Name() : "enumeration";
    }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        const TypeInfo* info = TypeRegistry::Find(typeid(E));
        if (v.is_string()) {
            std::optional<std::int64_t> n = info ? info->EnumNumber(v.get<std::string>()) : std::nullopt;
            if (!n) return context.Error("'" + v.get<std::string>() + "' is not a " + TypeName());
            *static_cast<E*>(target) = static_cast<E>(*n);
            return;
        }
        std::int64_t n = 0;
        if (codec_detail::ReadWhole(v, n, context)) *static_cast<E*>(target) = static_cast<E>(n);
    }
    nlohmann::json Write(const void* source) const override {
        auto n = static_cast<std::int64_t>(*static_cast<const E*>(source));
        const TypeInfo* info = TypeRegistry::Find(typeid(E));
        if (const std::string* name = info ? info->EnumName(n) : nullptr) return *name;
        return n;
    }
};

template <class T>
class Codec<std::vector<T>> : public ValueCodec {
public:
    std::string TypeName() const override { return "list of " + CodecFor<T>().TypeName(); }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        if (!v.is_array()) return context.Error("expected a list, got " + DescribeJson(v));
        auto& out = *static_cast<std::vector<T>*>(target);
        // Sized first: references read into elements keep pointing at them until resolved.
        out.assign(v.size(), T{});
        for (std::size_t i = 0; i < v.size(); ++i) {
            ReadContext::Step step(context, i);
            CodecFor<T>().Read(v[i], &out[i], context);
        }
    }
    nlohmann::json Write(const void* source) const override {
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : *static_cast<const std::vector<T>*>(source)) out.push_back(CodecFor<T>().Write(&item));
        return out;
    }
};

template <class T>
class Codec<std::optional<T>> : public ValueCodec {
public:
    std::string TypeName() const override { return CodecFor<T>().TypeName() + " or null"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        auto& out = *static_cast<std::optional<T>*>(target);
        if (v.is_null()) return out.reset();
        if (!out) out.emplace();
        CodecFor<T>().Read(v, &*out, context);
    }
    nlohmann::json Write(const void* source) const override {
        const auto& in = *static_cast<const std::optional<T>*>(source);
        return in ? CodecFor<T>().Write(&*in) : nlohmann::json();
    }
};

template <class T>
class Codec<Ref<T>> : public ValueCodec {
public:
    static constexpr RefKind kKind = std::is_base_of_v<Asset, T>       ? RefKind::Asset
                                     : std::is_base_of_v<Component, T> ? RefKind::Component
                                                                       : RefKind::SceneObject;
    std::string TypeName() const override { return "reference to " + ObjectTypeName(typeid(T)); }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        auto* ref = static_cast<Ref<T>*>(target);
        if (v.is_null()) return ref->Reset();
        if (!v.is_string()) return context.Error("expected a path or null, got " + DescribeJson(v));
        context.AddReference({context.Pointer(), v, kKind, &typeid(T), [ref](Object* found) {
                                  T* typed = dynamic_cast<T*>(found);
                                  if (typed == nullptr) return false;
                                  *ref = typed;
                                  return true;
                              }});
    }
    nlohmann::json Write(const void* source) const override {
        const T* object = static_cast<const Ref<T>*>(source)->Get();
        return object ? nlohmann::json(object->Name()) : nlohmann::json();
    }
};

template <class... Args>
class Codec<Event<Args...>> : public ValueCodec {
public:
    std::string TypeName() const override { return "event hook"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        auto* event = static_cast<Event<Args...>*>(target);
        codec_detail::ReadBindings(v, context, HookParam<Args...>(), HookArg<Args...>(),
                                   [event](std::unique_ptr<EventBinding> b) { event->AddBinding(std::move(b)); });
    }
    nlohmann::json Write(const void*) const override { return nlohmann::json::array(); }

    // What a hook with these arguments passes, and how its raised argument becomes an ArgValue
    // (none when the argument is of a kind operations cannot take).
    template <class... A>
    static ParamType HookParam() {
        if constexpr (sizeof...(A) == 0) {
            return {};
        } else {
            using Traits = ArgOf<typename First<A...>::type>;
            if constexpr (Traits::kSupported) return Traits::Type();
            else return {};
        }
    }
    template <class... A>
    static std::function<ArgValue(const void*)> HookArg() {
        if constexpr (sizeof...(A) == 0) {
            return [](const void*) { return ArgValue{}; };
        } else {
            using Raw = std::remove_cvref_t<typename First<A...>::type>;
            if constexpr (ArgTraits<Raw>::kSupported) {
                return [](const void* raw) { return ArgTraits<Raw>::To(*static_cast<const Raw*>(raw)); };
            } else {
                return nullptr;
            }
        }
    }

private:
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
        return info ? info->Name() : typeid(T).name();
    }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override {
        codec_detail::ReadRecord(TypeRegistry::Find(typeid(T)), typeid(T).name(), v, target, context);
    }
    nlohmann::json Write(const void* source) const override {
        return codec_detail::WriteRecord(TypeRegistry::Find(typeid(T)), source);
    }
};

}  // namespace engine
