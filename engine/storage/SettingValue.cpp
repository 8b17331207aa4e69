#include "engine/storage/SettingValue.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace engine {

bool SettingValue::SameAs(const SettingValue& other) const {
    if (GetKind() != other.GetKind()) return false;
    if (const float* f = AsFloat())
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(*other.AsFloat());
    return data == other.data;
}

std::string SettingValue::ToText() const {
    if (const std::string* s = AsString()) return *s;
    char buffer[64];
    std::to_chars_result done = AsInt() ? std::to_chars(buffer, buffer + sizeof buffer, *AsInt())
                                        : std::to_chars(buffer, buffer + sizeof buffer, *AsFloat());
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
    for (Kind kind : {Kind::Int, Kind::Float, Kind::String}) {
        if (name == KindName(kind)) return kind;
    }
    return std::nullopt;
}

}  // namespace engine
