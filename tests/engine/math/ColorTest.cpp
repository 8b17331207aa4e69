/*
 * Checks that a colour of four float channels converts to and from hex text, and that blending
 * works channel by channel, alpha included. FromHex takes six or eight digits with an optional
 * hash, FromHtml requires the hash and also takes three or four digits, and both report malformed
 * text as an empty optional. Bytes map to channels by division by 255 and are rounded and clamped
 * on the way back, which lets text survive the round trip.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using engine::Color;

TEST(ColorTest, DefaultsToOpaqueWhite) {
    EXPECT_EQ(Color(), Color::white);
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_NE(Color::black, Color::clear);
}

TEST(ColorTest, HexTextRoundTrips) {
    struct Case {
        const char* text;
        const char* rgb;
        const char* rgba;
    };
    const Case cases[] = {
        {"#FF8000", "FF8000", "FF8000FF"},   {"ff8000", "FF8000", "FF8000FF"},
        {"#00000000", "000000", "00000000"}, {"1a2B3c4D", "1A2B3C", "1A2B3C4D"},
        {"#FFFFFF80", "FFFFFF", "FFFFFF80"},
    };
    for (const Case& c : cases) {
        const std::optional<Color> color = Color::FromHex(c.text);
        ASSERT_TRUE(color.has_value()) << c.text;
        EXPECT_EQ(color->ToHex(), c.rgb) << c.text;
        EXPECT_EQ(color->ToHexRGBA(), c.rgba) << c.text;
        // This second parse starts from the normalised text, so the hash, the letter case and a
        // left-out alpha must not affect the colour.
        EXPECT_EQ(Color::FromHex(color->ToHexRGBA()), color) << c.text;
    }
    EXPECT_EQ(Color::FromHex("#FF0000"), Color::red);
    EXPECT_EQ(Color::FromHex("0000FF"), Color::blue);
}

TEST(ColorTest, MarkupFormsNeedTheHashAndAcceptShortDigits) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // A short digit is doubled: the 8 in #0F08 becomes 0x88, or 136/255, not 0x80.
    const Case cases[] = {
        {"#F00", Color::red},
        {"#0F08", Color(0.0f, 1.0f, 0.0f, 0x88 / 255.0f)},
        {"#0000FF", Color::blue},
        {"#FFFFFF80", Color(1.0f, 1.0f, 1.0f, 0x80 / 255.0f)},
        {"F00", std::nullopt},
        {"#F0", std::nullopt},
        {"#GG0", std::nullopt},
        {"#12345", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::FromHtml(c.text), c.expected) << c.text;
}

TEST(ColorTest, EveryByteSurvivesTheRoundTrip) {
    for (int byte = 0; byte < 256; ++byte) {
        // Eight digits and the terminator fill the buffer exactly.
        char text[9];
        std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte, 255 - byte, byte / 2, (byte * 7) % 256);
        const std::optional<Color> color = Color::FromHex(text);
        ASSERT_TRUE(color.has_value()) << text;
        ASSERT_EQ(color->ToHexRGBA(), text);
    }
}

TEST(ColorTest, ToHexRoundsToTheNearestByteAndClamps) {
    struct Case {
        float channel;
        const char* hex;
    };
    // The steps are 1/255 wide, so 0.49 of a step falls to 00 and 0.51 rises to 01. Converting NaN
    // or an out-of-range float to an integer is undefined in C++, so those inputs must be settled
    // before the conversion.
    const Case cases[] = {
        {0.5f, "80"},    // 127.5 rounds up
        {0.498f, "7F"},  // 126.99
        {1.0f / 255.0f * 0.49f, "00"},
        {1.0f / 255.0f * 0.51f, "01"},
        {-0.5f, "00"},
        {1.5f, "FF"},
        {std::numeric_limits<float>::quiet_NaN(), "00"},
        {std::numeric_limits<float>::infinity(), "FF"},
    };
    for (const Case& c : cases) {
        const std::string hex = Color(c.channel, 0, 1, c.channel).ToHexRGBA();
        EXPECT_EQ(hex, std::string(c.hex) + "00FF" + c.hex) << c.channel;
    }
}

TEST(ColorTest, MalformedHexGivesNone) {
    // Several entries have a valid length but hold a sign, a space or an 0x prefix that a general
    // number parser such as strtol would accept, so each character must be checked as a hex digit.
    const char* cases[] = {
        "",        "#",        "#FFF",   "FFFF",   "#FF00GG", "#FF00001", "FF0000FFF", " FF0000",
        "FF0000 ", "##FF0000", "+F0000", "0xFF00", "FF 000",  "#FF-000",  "#ＦＦ0000",
    };
    for (const char* text : cases) EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
}

TEST(ColorTest, LerpAndArithmetic) {
    const Color a(0, 0.2f, 1, 0);
    const Color b(1, 0.6f, 0, 1);
    EXPECT_EQ(Color::Lerp(a, b, 0.0f), a);
    EXPECT_EQ(Color::Lerp(a, b, 1.0f), b);
    EXPECT_EQ(Color::Lerp(a, b, 7.0f), b);
    EXPECT_EQ(Color::Lerp(a, b, -1.0f), a);
    const Color mid = Color::Lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.4f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    // Red runs from 0 to 1, so t = 2 gives 2: neither t nor the channel is clamped.
    EXPECT_FLOAT_EQ(Color::LerpUnclamped(a, b, 2.0f).r, 2.0f);

    EXPECT_EQ(Color(0.5f, 1, 0.25f, 1) * 2.0f, Color(1, 2, 0.5f, 2));
    EXPECT_EQ(0.5f * Color(1, 1, 1, 1), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(0.5f, 1, 0.25f, 0.5f) * Color(0.5f, 0, 4, 1), Color(0.25f, 0, 1, 0.5f));
    EXPECT_EQ(Color::white * Color::red, Color::red);
    EXPECT_EQ(Color(0.25f, 0.5f, 0, 1) + Color(0.25f, 0, 0.5f, 0), Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
