/*
 * Compares settings, turns them into text and maps kinds to and from their names, each time going
 * by which alternative the variant holds.
 */
#include "engine/storage/SettingValue.h"

#include "engine/core/BitCast.h"
#include "engine/core/FloatChars.h"

#include <charconv>
#include <cstdint>

namespace engine {

bool SettingValue::SameAs(const SettingValue& other) const {
    if (GetKind() != other.GetKind()) return false;
    // Comparing bits also makes a NaN equal to a NaN with the same bits, which == would not.
    if (const float* f = AsFloat())
        return BitCast<std::uint32_t>(*f) == BitCast<std::uint32_t>(*other.AsFloat());
    return data == other.data;
}

std::string SettingValue::ToText() const {
    if (const std::string* s = AsString()) return *s;
    if (const float* f = AsFloat()) return FloatChars::Shortest(*f);
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    char buffer[16];
    const std::to_chars_result done = std::to_chars(buffer, buffer + sizeof buffer, *AsInt());
    return std::string(buffer, done.ptr);
}

const char* SettingValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::String:
            return "string";
    }
    return "?";
}

std::optional<SettingValue::Kind> SettingValue::ParseKind(std::string_view name) {
    // Matching against KindName keeps both directions in step; "Int" matches nothing.
    for (Kind kind : {Kind::Int, Kind::Float, Kind::String}) {
        if (name == KindName(kind)) return kind;
    }
    return std::nullopt;
}

}  // namespace engine
