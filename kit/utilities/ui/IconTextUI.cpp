/*
 * Drives an optional icon and an optional label as one unit and exposes them to content through
 * reflection. Set records the label's colour once and then goes through SetIcon and SetText;
 * ResetTextColor later puts that colour back. Each setter checks its own part, so either may be
 * missing.
 */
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

std::optional<engine::Color> IconTextUI::ParseHtmlColor(std::string_view hex) { return engine::Color::FromHtml(hex); }

void IconTextUI::Set(engine::Sprite* img, const std::string& txt) {
    // The flag is raised only when there is a label to read, so a Set made without one leaves the
    // colour to be recorded by a later call.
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
    // Takes the label's present alpha, so a faded label gets its hue back without popping into
    // view.
    if (excludeAlpha) color.a = text->color.a;
    text->SetColor(color);
}

void IconTextUI::SetTextAlpha(float a) {
    // Written as a negated range test so that NaN, which fails every comparison, is turned away
    // too.
    if (!(a >= 0.0f && a <= 1.0f)) return;
    if (text) text->SetAlpha(a);
}

}  // namespace ZUtilities
