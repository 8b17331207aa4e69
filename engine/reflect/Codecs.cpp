/*
 * Carries out the JSON side of the field codecs: values are checked and stored on reading, and
 * turned back into JSON on writing. Readers report a mismatch through the ReadContext and return,
 * and a Step around each nested key or index keeps the reported place exact. Plain values are
 * stored at once, while references and event bindings are only recorded in the context, with
 * callbacks that finish them later. Colours, rotations and curves are built in locals first, so a
 * failed read leaves the field as it was.
 */
#include "engine/reflect/Codecs.h"

#include "engine/math/Rotations.h"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace codec_detail {

// Whole and fractional numbers both pass, but a string such as "3" does not. `out` is written only
// on success.
bool ReadNumber(const nlohmann::json& v, double& out, ReadContext& context) {
    if (!v.is_number()) {
        context.Error("expected a number, got " + DescribeJson(v));
        return false;
    }
    out = v.get<double>();
    return true;
}

bool ReadWhole(const nlohmann::json& v, std::int64_t& out, ReadContext& context) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        // The library keeps large whole numbers as unsigned. One above INT64_MAX has to stop here,
        // since converting 9223372036854775808 to int64 would give a negative number.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(INT64_MAX)) {
            context.Error("the number is too large");
            return false;
        }
        out = v.get<std::int64_t>();
        return true;
    }
    // 3.0 is a whole number too; 3.5 is not.
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Below 9.0e15, just under 2^53, a double holds each whole number exactly, so the cast
        // loses nothing: 1e3 becomes 1000, while 1e16 is refused.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) {
            out = static_cast<std::int64_t>(d);
            return true;
        }
    }
    context.Error("expected a whole number, got " + (v.is_number() ? v.dump() : DescribeJson(v)));
    return false;
}

// Run before a double is narrowed: 1e39 is over FLT_MAX (about 3.4e38), and casting it to float
// would be undefined.
bool FitsFloat(double d, double largest, ReadContext& context) {
    if (std::fabs(d) <= largest) return true;
    context.Error("the number " + nlohmann::json(d).dump() + " is too large");
    return false;
}

// The count must match exactly. A failure at a later item leaves the earlier ones written in
// `out`, so callers pass a scratch array and copy from it on success.
bool ReadFloats(const nlohmann::json& v, float* out, std::size_t count, ReadContext& context) {
    if (!v.is_array() || v.size() != count) {
        context.Error("expected a list of " + std::to_string(count) + " numbers, got " + DescribeJson(v) +
                      (v.is_array() ? " of " + std::to_string(v.size()) : std::string()));
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        ReadContext::Step step(context, i);
        double d = 0;
        if (!ReadNumber(v[i], d, context) || !FitsFloat(d, FLT_MAX, context)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// Walks the keys of the JSON rather than the fields of the type, so a field the content leaves out
// keeps the value it had in `target`.
void ReadRecord(const TypeInfo* type, const char* cppName, const nlohmann::json& v, void* target,
                ReadContext& context) {
    if (type == nullptr) {
        context.Error(std::string("the record type ") + cppName + " is not registered");
        return;
    }
    if (!v.is_object()) {
        context.Error("expected " + type->Name() + " as an object, got " + DescribeJson(v));
        return;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        ReadContext::Step step(context, it.key());
        const FieldInfo* field = type->FindField(it.key());
        if (field == nullptr) {
            // An unknown key does not stop the others from being read, so one pass can report
            // several mistakes.
            context.Error(type->Name() + " has no field '" + it.key() + "'");
            continue;
        }
        // The field's own codec takes over here, which is how records nest.
        field->codec->Read(it.value(), field->address(target), context);
    }
}

void WriteRecord(const TypeInfo* type, const void* source, nlohmann::json& out) {
    // Made before the type is checked, so an unregistered type gives {} and not null.
    out = nlohmann::json::object();
    if (type == nullptr) return;
    // `address` takes a non-const pointer, hence the cast; WriteTo then sees the field as const.
    // Indexing `out` creates the key for the codec to fill.
    for (const FieldInfo& f : type->Fields())
        f.codec->WriteTo(f.address(const_cast<void*>(source)), out[f.name]);
}

// Signed, unsigned and floating values stay apart so that JSON stores each in its own kind:
// 18446744073709551615 passed as signed would come out as -1.
void WriteWhole(std::int64_t value, nlohmann::json& out) { out = value; }
void WriteUnsigned(std::uint64_t value, nlohmann::json& out) { out = value; }
void WriteNumber(double value, nlohmann::json& out) { out = value; }

void WriteFloats(const float* in, std::size_t count, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i) out.push_back(in[i]);
}

// Only a string is looked up by name, so an unregistered enumeration can still be read from a
// number. Numbers are not matched against the registered names.
bool ReadEnum(const TypeInfo* type, const std::string& typeName, const nlohmann::json& v, std::int64_t& out,
              ReadContext& context) {
    if (!v.is_string()) return ReadWhole(v, out, context);
    std::optional<std::int64_t> n = type ? type->EnumNumber(v.get<std::string>()) : std::nullopt;
    if (!n) {
        context.Error("'" + v.get<std::string>() + "' is not a " + typeName);
        return false;
    }
    out = *n;
    return true;
}

// A number with no registered name is written as it is, a form ReadEnum also takes.
void WriteEnum(const TypeInfo* type, std::int64_t number, nlohmann::json& out) {
    if (const std::string* name = type ? type->EnumName(number) : nullptr)
        out = *name;
    else
        out = number;
}

bool ExpectList(const nlohmann::json& v, ReadContext& context) {
    if (v.is_array()) return true;
    context.Error("expected a list, got " + DescribeJson(v));
    return false;
}

std::size_t ListSize(const nlohmann::json& v) { return v.size(); }
const nlohmann::json& ListItem(const nlohmann::json& v, std::size_t index) { return v[index]; }
void WriteList(nlohmann::json& out) { out = nlohmann::json::array(); }

// The result points into the array, and the next append may move the items, so fill one before
// adding another.
nlohmann::json& AppendItem(nlohmann::json& out) {
    out.push_back(nullptr);
    return out.back();
}

bool IsNull(const nlohmann::json& v) { return v.is_null(); }
void WriteNull(nlohmann::json& out) { out = nullptr; }

// Nothing is looked up yet. The place is taken now because the Steps that make it up have ended by
// the time `assign` runs. The address of `type` can be kept, since type_info objects last as long
// as the program.
void ReadReference(const nlohmann::json& v, RefKind kind, const std::type_info& type,
                   std::function<bool(Object*)> assign, ReadContext& context) {
    if (!v.is_string()) return context.Error("expected a path or null, got " + DescribeJson(v));
    context.AddReference({context.Pointer(), v.get<std::string>(), kind, &type, std::move(assign)});
}

void WriteReference(const Object* object, nlohmann::json& out) {
    if (object != nullptr)
        out = object->Name();
    else
        out = nullptr;
}

// Records each well-formed entry in the context with its own copies of `toArg` and `add`; the hook
// gains nothing during this call.
void ReadBindings(const nlohmann::json& v, ReadContext& context, ParamType hookParam,
                  std::function<ArgValue(const void*)> toArg, std::function<void(const Object* target, std::unique_ptr<EventBinding>)> add) {
    if (!v.is_array()) {
        context.Error("expected a list of bindings, got " + DescribeJson(v));
        return;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        ReadContext::Step step(context, i);
        const nlohmann::json& entry = v[i];
        // `contains` has to come before the brackets: on a const object, indexing an absent key is
        // undefined.
        if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
            !entry.contains("operation") || !entry["operation"].is_string()) {
            context.Error("a binding is an object with a \"target\" path and an \"operation\" name");
            continue;
        }
        // A stray key is an error but does not drop the binding: with "arguments" for "argument",
        // the mistake is reported and the entry is recorded without an argument.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() != "target" && it.key() != "operation" && it.key() != "argument") {
                ReadContext::Step inner(context, it.key());
                context.Error("a binding has no '" + it.key() + "'; it takes target, operation and argument");
            }
        }
        auto argument = entry.find("argument");
        // A missing argument becomes a null pointer, while an explicit null becomes a pointer to a
        // JSON null, so the two stay distinct. The value is copied, so the entry does not depend
        // on `v`.
        context.AddBinding(
            {context.Pointer(), entry["target"].get<std::string>(), entry["operation"].get<std::string>(),
             argument != entry.end() ? std::make_shared<const nlohmann::json>(*argument) : nullptr, hookParam,
             toArg, add});
    }
}

}  // namespace codec_detail

void Codec<bool>::Read(const nlohmann::json& v, void* target, ReadContext& context) const {
    // Numbers do not stand in for booleans: 0 and 1 are errors.
    if (!v.is_boolean()) return context.Error("expected true or false, got " + DescribeJson(v));
    *static_cast<bool*>(target) = v.get<bool>();
}

void Codec<bool>::WriteTo(const void* source, nlohmann::json& out) const {
    out = *static_cast<const bool*>(source);
}

void Codec<std::string>::Read(const nlohmann::json& v, void* target, ReadContext& context) const {
    if (!v.is_string()) return context.Error("expected a string, got " + DescribeJson(v));
    *static_cast<std::string*>(target) = v.get<std::string>();
}

void Codec<std::string>::WriteTo(const void* source, nlohmann::json& out) const {
    out = *static_cast<const std::string*>(source);
}

void Codec<Quaternion>::Read(const nlohmann::json& v, void* target, ReadContext& context) const {
    float e[3];
    if (codec_detail::ReadFloats(v, e, 3, context)) *static_cast<Quaternion*>(target) = Rotations::Euler(e[0], e[1], e[2]);
}

void Codec<Quaternion>::WriteTo(const void* source, nlohmann::json& out) const {
    // Several sets of angles describe one rotation (370 degrees and 10, for instance), so the
    // angles written may differ from those once read.
    Vector3 e = Rotations::ToEuler(*static_cast<const Quaternion*>(source));
    out = nlohmann::json::array({e.x, e.y, e.z});
}

void Codec<Color>::Read(const nlohmann::json& v, void* target, ReadContext& context) const {
    // A string has to be a hex form and anything else four numbers, so [1, 0, 0] without its alpha
    // is an error.
    if (v.is_string()) {
        std::optional<Color> c = Color::FromHex(v.get<std::string>());
        if (!c) return context.Error("'" + v.get<std::string>() + "' is not a colour; write \"#RRGGBB\" or \"#RRGGBBAA\"");
        *static_cast<Color*>(target) = *c;
        return;
    }
    float f[4];
    if (codec_detail::ReadFloats(v, f, 4, context)) *static_cast<Color*>(target) = Color(f[0], f[1], f[2], f[3]);
}

void Codec<Color>::WriteTo(const void* source, nlohmann::json& out) const {
    out = "#" + static_cast<const Color*>(source)->ToHexRGBA();
}

void Codec<AnimationCurve>::Read(const nlohmann::json& v, void* target, ReadContext& context) const {
    if (!v.is_array()) return context.Error("expected a list of keys, got " + DescribeJson(v));
    // Filled aside and moved into the target at the end: one bad key gives up the whole list and
    // keeps the old curve.
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < v.size(); ++i) {
        ReadContext::Step step(context, i);
        const nlohmann::json& key = v[i];
        if (!key.is_object() || !key.contains("time") || !key.contains("value")) {
            context.Error("a key is an object with \"time\" and \"value\" (and optional tangents)");
            return;
        }
        // Tangents the content leaves out keep the values a new Keyframe starts with.
        Keyframe k;
        double d = 0;
        for (auto it = key.begin(); it != key.end(); ++it) {
            ReadContext::Step inner(context, it.key());
            // Picks the member this key fills; null marks a name that a keyframe does not have.
            float* slot = it.key() == "time"         ? &k.time
                          : it.key() == "value"      ? &k.value
                          : it.key() == "inTangent"  ? &k.inTangent
                          : it.key() == "outTangent" ? &k.outTangent
                                                     : nullptr;
            if (slot == nullptr) {
                context.Error("a key has no '" + it.key() + "'");
                return;
            }
            if (!codec_detail::ReadNumber(it.value(), d, context)) return;
            if (!codec_detail::FitsFloat(d, FLT_MAX, context)) return;
            *slot = static_cast<float>(d);
        }
        keys.push_back(k);
    }
    *static_cast<AnimationCurve*>(target) = AnimationCurve(std::move(keys));
}

void Codec<AnimationCurve>::WriteTo(const void* source, nlohmann::json& out) const {
    out = nlohmann::json::array();
    for (const Keyframe& k : static_cast<const AnimationCurve*>(source)->Keys()) {
        // Pairs of a string and a value make the library build an object here, not a list of
        // lists. Both tangents are written even if the content never gave them.
        out.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    }
}

}  // namespace engine
