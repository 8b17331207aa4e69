#include "kit/utilities/ui/IconTextUI.h"

#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& IconTextUI::typeInfo =
    engine::Reflect<IconTextUI>("IconTextUI")
        .Base<engine::Component>()
        .Field("icon", &IconTextUI::icon)
        .Field("text", &IconTextUI::text)
        .Operation("SetIcon", &IconTextUI::SetIcon)
        .Operation("SetText", &IconTextUI::SetText)
        .Operation("SetAlpha", &IconTextUI::SetAlpha)
        // Content passes a colour as "#RRGGBB" anyway, so the colour form serves both.
        .Operation("SetTextColor",
                   static_cast<void (IconTextUI::*)(const engine::Color&)>(&IconTextUI::SetTextColor))
        .Operation("ResetTextColor", &IconTextUI::ResetTextColor)
        .Operation("SetTextAlpha", &IconTextUI::SetTextAlpha);

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RGB" and "#RGBA": each digit stands for a doubled one (F is FF).
std::optional<engine::Color> ShortHexColor(std::string_view digits) {
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int digit = HexDigit(digits[i]);
        if (digit < 0) return std::nullopt;
        channels[i] = static_cast<float>(digit * 17) / 255.0f;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

std::optional<engine::Color> IconTextUI::ParseHtmlColor(std::string_view hex) {
    if (!hex.starts_with('#')) return std::nullopt;
    const std::string_view digits = hex.substr(1);
    if (digits.size() == 3 || digits.size() == 4) return ShortHexColor(digits);
    if (digits.size() == 6 || digits.size() == 8) return engine::Color::FromHex(digits);
    return std::nullopt;
}

void IconTextUI::Set(engine::Sprite* img, const std::string& txt) {
    if (!originalsSet && text) {
        textOriginalColor = text->color;
        originalsSet = true;
    }
    SetIcon(img);
    SetText(txt);
}

void IconTextUI::SetIcon(engine::Sprite* img) {
    if (icon) icon->SetSprite(img);
}

void IconTextUI::SetText(const std::string& txt) {
    if (text) text->SetText(txt);
}

void IconTextUI::SetAlpha(float alpha) {
    if (text) text->SetAlpha(alpha);
    if (icon) icon->SetAlpha(alpha);
}

void IconTextUI::SetTextColor(const engine::Color& color) {
    if (text) text->SetColor(color);
}

void IconTextUI::SetTextColor(const std::string& hex) {
    if (const std::optional<engine::Color> color = ParseHtmlColor(hex)) SetTextColor(*color);
}

void IconTextUI::ResetTextColor(bool excludeAlpha) {
    if (!text) return;
    engine::Color color = textOriginalColor;
    if (excludeAlpha) color.a = text->color.a;
    text->SetColor(color);
}

void IconTextUI::SetTextAlpha(float a) {
    if (!(a >= 0.0f && a <= 1.0f)) return;
    if (text) text->SetAlpha(a);
}

}  // namespace ZUtilities
