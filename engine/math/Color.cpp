/*
 * Blends colours and converts them to and from hexadecimal text. Parsing reads two digits per
 * channel through one helper, and a single bad digit rejects the whole colour. FromHtml checks for
 * the '#', hands the long forms to FromHex and expands the short ones itself. Writing goes the
 * other way, turning each channel into a byte before its two digits are appended.
 */
#include "engine/math/Color.h"

#include "engine/math/HexDigit.h"

#include <cmath>

namespace engine {

namespace {

// The byte at text[index], text[index + 1] as a channel value; none when not two hex digits.
std::optional<float> Channel(std::string_view text, std::size_t index) {
    // Reads two characters without a bounds check, so callers must make sure that index + 1 lies
    // inside the text.
    const int high = HexDigit(text[index]);
    const int low = HexDigit(text[index + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<float>(high * 16 + low) / 255.0f;
}

int ToByte(float channel) {
    // The negated test also catches NaN, so lround sees only values strictly between 0 and 1; 0.5
    // gives 127.5, which rounds away from zero to 128.
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return static_cast<int>(std::lround(channel * 255.0f));
}

void AppendByte(std::string& out, float channel) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const int byte = ToByte(channel);
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0xF]);
}

}  // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) {
    const float clamped = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
    return LerpUnclamped(a, b, clamped);
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    const std::optional<float> r = Channel(text, 0);
    const std::optional<float> g = Channel(text, 2);
    const std::optional<float> b = Channel(text, 4);
    const std::optional<float> a = text.size() == 8 ? Channel(text, 6) : std::optional<float>(1.0f);
    if (!r || !g || !b || !a) return std::nullopt;
    return Color(*r, *g, *b, *a);
}

std::optional<Color> Color::FromHtml(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    // A second '#' cannot slip through FromHex's own prefix removal: it would leave 5 or 7
    // characters, which FromHex rejects.
    if (text.size() == 6 || text.size() == 8) return FromHex(text);
    if (text.size() != 3 && text.size() != 4) return std::nullopt;
    // Alpha keeps this 1 when only three digits follow: "#F80" becomes 1, 136/255, 0, 1.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "F" is "FF": the same digit twice.
        const char twice[2] = {text[i], text[i]};
        const std::optional<float> channel = Channel(std::string_view(twice, 2), 0);
        if (!channel) return std::nullopt;
        c[i] = *channel;
    }
    return Color(c[0], c[1], c[2], c[3]);
}

std::string Color::ToHex() const {
    std::string out;
    out.reserve(6);
    AppendByte(out, r);
    AppendByte(out, g);
    AppendByte(out, b);
    return out;
}

std::string Color::ToHexRGBA() const {
    std::string out = ToHex();
    AppendByte(out, a);
    return out;
}

}  // namespace engine
