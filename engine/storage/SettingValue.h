#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored setting: an int, a float or a string. The kind is kept apart from the value so that a
// float that happens to be whole stays a float, and `settings list` can say which it is.
struct SettingValue {
    enum class Kind { Int, Float, String };

    std::variant<int, float, std::string> data;

    SettingValue() = default;
    explicit SettingValue(int value) : data(value) {}
    explicit SettingValue(float value) : data(value) {}
    explicit SettingValue(std::string value) : data(std::move(value)) {}

    Kind GetKind() const { return static_cast<Kind>(data.index()); }
    const int* AsInt() const { return std::get_if<int>(&data); }
    const float* AsFloat() const { return std::get_if<float>(&data); }
    const std::string* AsString() const { return std::get_if<std::string>(&data); }

    // Same kind and same value; floats compare by their bits, so -0 and 0 differ.
    bool SameAs(const SettingValue& other) const;

    // The value as text: ints in decimal, floats in the shortest form that reads back to the same
    // float, strings as they are.
    std::string ToText() const;

    // "int", "float" or "string": the names the command line and the store's file use.
    static const char* KindName(Kind kind);
    static std::optional<Kind> ParseKind(std::string_view name);
};

}  // namespace engine
