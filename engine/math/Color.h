#pragma once

#include "engine/math/MathTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A colour as four floats, red, green, blue and alpha, each nominally 0–1 (values outside are kept;
// they matter for HDR tints and are clamped only when converted to bytes). The default is opaque
// white, the neutral tint.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color clear;  // transparent black

    // Per channel a + (b - a) * t, t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    // "RRGGBB" or "RRGGBBAA" in hexadecimal digits of either case, with or without a leading '#';
    // alpha is 1 when left out. Anything else (other lengths, spaces, signs) gives none.
    static std::optional<Color> FromHex(std::string_view text);
    // The markup forms "#RGB", "#RGBA", "#RRGGBB" and "#RRGGBBAA" (a short digit stands for a
    // doubled one: F is FF); the '#' is needed. Anything else gives none.
    static std::optional<Color> FromHtml(std::string_view text);
    // "RRGGBB" and "RRGGBBAA" in upper case, each channel clamped to 0–1 and rounded to the nearest
    // byte; NaN counts as 0.
    std::string ToHex() const;
    std::string ToHexRGBA() const;

    Vector4 ToVector4() const { return Vector4(r, g, b, a); }

    // Exact comparison of all four channels.
    friend constexpr bool operator==(const Color&, const Color&) = default;

    // Component-wise, alpha included, as tints combine.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
    friend constexpr Color operator*(float k, const Color& c) { return c * k; }
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
