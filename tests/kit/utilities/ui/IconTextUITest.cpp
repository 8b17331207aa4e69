/*
 * Checks how an icon and its text label are filled, faded and recoloured as a pair. The fixture
 * makes the two parts and the pair on separate objects and hands the parts over in SetUp. The
 * tests call the pair and then read the parts directly; no frame is stepped, so every effect has
 * to be in place when the call returns.
 */
#include "kit/utilities/ui/IconTextUI.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include "tests/support/RuntimeTest.h"

#include <limits>
#include <optional>

namespace {

using engine::Color;
using ZUtilities::IconTextUI;

class IconTextUITest : public testsupport::RuntimeTest {
protected:
    engine::Sprite coin;
    // The underscore keeps it apart from the fixture's inherited log.
    engine::Sprite log_;
    engine::Image* icon = Make("Icon")->AddComponent<engine::Image>();
    engine::Text* text = Make("Label")->AddComponent<engine::Text>();
    IconTextUI* pair = Make("Pair")->AddComponent<IconTextUI>();

    void SetUp() override {
        pair->icon = icon;
        pair->text = text;
        // Four different channel values, so that a mixed-up or lost channel shows.
        text->SetColor(Color(0.2f, 0.4f, 0.6f, 0.8f));
    }
};

TEST_F(IconTextUITest, SetRemembersTheFirstTextColourOnly) {
    pair->Set(&coin, "12");
    EXPECT_EQ(icon->GetSprite(), &coin);
    EXPECT_EQ(text->GetText(), "12");
    EXPECT_TRUE(pair->OriginalsSet());

    // Red is on the label when Set runs a second time; if Set remembered the colour each time, the
    // original would now be red.
    text->SetColor(Color::red);
    pair->Set(&log_, "3");
    EXPECT_EQ(icon->GetSprite(), &log_);
    EXPECT_EQ(pair->TextOriginalColor(), Color(0.2f, 0.4f, 0.6f, 0.8f));

    text->SetColor(Color(0, 1, 0, 0.3f));
    // With true, only red, green and blue come back from the original; with false the alpha does
    // too.
    pair->ResetTextColor(true);
    EXPECT_EQ(text->color, Color(0.2f, 0.4f, 0.6f, 0.3f)) << "the current alpha stays";
    pair->ResetTextColor(false);
    EXPECT_EQ(text->color, Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST_F(IconTextUITest, ResetBeforeAnySetGivesTransparentBlack) {
    // The label has a colour, but no Set has run to remember it, so the reset writes the untouched
    // default.
    pair->ResetTextColor(false);
    EXPECT_EQ(text->color, Color::clear);
}

TEST_F(IconTextUITest, AlphaGoesToBothPartsAndTextAlphaOnlyWithinRange) {
    pair->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(text->color.a, 0.25f);
    EXPECT_FLOAT_EQ(icon->color.a, 0.25f);
    EXPECT_FLOAT_EQ(text->color.r, 0.2f) << "alpha only";

    // NaN is neither below 0 nor above 1, so a check that only looks for values outside the range
    // would let it in.
    for (float refused : {1.5f, -0.1f, std::numeric_limits<float>::quiet_NaN()}) {
        pair->SetTextAlpha(refused);
        EXPECT_FLOAT_EQ(text->color.a, 0.25f) << refused;
    }
    pair->SetTextAlpha(1.0f);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    EXPECT_FLOAT_EQ(icon->color.a, 0.25f) << "the icon keeps its alpha";
}

TEST_F(IconTextUITest, HtmlColoursParseOrChangeNothing) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Eight digits carry alpha last: 80 in hex is 128. In the short forms each digit is doubled,
    // so the 8 of "#0F08" becomes 88 in hex, 136. A missing #, a wrong length or a non-hex digit
    // is refused.
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
        {"#F0F", Color(1, 0, 1, 1)},
        {"#0F08", Color(0, 1, 0, 136 / 255.0f)},
        {"FF0000", std::nullopt},
        {"#FF000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Gray is in none of the parsed results, so text that is refused shows as gray left in
        // place.
        text->SetColor(Color::gray);
        pair->SetTextColor(std::string(c.text));
        EXPECT_EQ(text->color, c.expected.value_or(Color::gray));
    }
    pair->SetTextColor(Color::blue);
    EXPECT_EQ(text->color, Color::blue);
}

TEST_F(IconTextUITest, AMissingPartIsSkipped) {
    pair->icon = nullptr;
    pair->Set(&coin, "7");
    pair->SetAlpha(0.5f);
    EXPECT_EQ(text->GetText(), "7");
    EXPECT_FLOAT_EQ(text->color.a, 0.5f);
    EXPECT_EQ(icon->GetSprite(), nullptr);

    pair->text = nullptr;
    pair->Set(&coin, "8");
    pair->ResetTextColor(false);
    // Still the text from before the label was taken away: the pair no longer reaches it.
    EXPECT_EQ(text->GetText(), "7");
}

}  // namespace
