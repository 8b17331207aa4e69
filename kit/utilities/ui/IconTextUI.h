#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZUtilities {

// A UI pair of an icon and a text label. A part left unset is skipped, so a label without an
// icon still takes its text.
class IconTextUI : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> text;

    // Picture and text; the first call remembers the text's colour for ResetTextColor.
    void Set(engine::Sprite* img, const std::string& txt);
    void SetIcon(engine::Sprite* img);
    void SetText(const std::string& txt);
    // Alpha of both the text and the icon.
    void SetAlpha(float alpha);
    void SetTextColor(const engine::Color& color);
    // An HTML-style colour: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA". Anything else changes
    // nothing.
    void SetTextColor(const std::string& hex);
    // Back to the colour remembered by the first Set (transparent black before any); with
    // `excludeAlpha` the current alpha stays.
    void ResetTextColor(bool excludeAlpha);
    // Text alpha, when `a` is within 0..1; anything else changes nothing.
    void SetTextAlpha(float a);

    const engine::Color& TextOriginalColor() const { return textOriginalColor; }
    bool OriginalsSet() const { return originalsSet; }

    // The colour an HTML-style string names, or none.
    static std::optional<engine::Color> ParseHtmlColor(std::string_view hex);

private:
    // --- state ---
    engine::Color textOriginalColor = engine::Color::clear;
    bool originalsSet = false;
};

}  // namespace ZUtilities
