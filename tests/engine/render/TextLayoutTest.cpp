/*
 * Tests the way from bytes to placed glyphs: decoding UTF-8, then wrapping, aligning and choosing
 * faces for runs of text. The layout tests share two font faces loaded once for the suite, and
 * they compute expected positions from the metrics of those faces rather than from fixed pixel
 * numbers. Glyph rectangles are turned back into pen positions and baselines, which lets a test
 * talk about lines and edges whatever the shape of a letter. The y axis points up, so a lower line
 * has a smaller baseline.
 */
#include "engine/render/text/TextLayout.h"

#include "engine/render/text/FontFace.h"
#include "engine/render/text/TextDrawer.h"
#include "engine/render/text/Utf8.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::FontFace;
using engine::Rect;
using engine::RichTextRun;
using engine::TextAnchor;
using engine::TextLayout;

// Malformed input costs one replacement for each byte that cannot be used, and decoding resumes at
// the next byte. The overlong C0 AF therefore gives two replacements and the surrogate ED A0 80
// three, while in C3 41 only C3 is replaced and the letter A survives.
TEST(Utf8Test, DecodesAndReplacesWhatIsNotUtf8) {
    constexpr char32_t R = engine::Utf8::kReplacement;
    struct Case {
        const char* what;
        std::string text;
        std::vector<char32_t> expected;
    } const cases[] = {
        {"ascii", "Ab", {'A', 'b'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"a stray continuation byte",
         "\x80"
         "A",
         {R, 'A'}},
        {"a sequence cut short by the end", "\xE2\x82", {R, R}},
        {"a sequence cut short by a letter",
         "\xC3"
         "A",
         {R, 'A'}},
        {"an overlong form", "\xC0\xAF", {R, R}},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"a byte that never starts UTF-8",
         "\xFF"
         "A",
         {R, 'A'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        // Next takes the position by reference and moves it past what it read. The loop ends only
        // because even a bad byte advances it by at least one.
        std::size_t at = 0;
        while (at < c.text.size()) decoded.push_back(engine::Utf8::Next(c.text, at));
        EXPECT_EQ(decoded, c.expected) << c.what;
    }
}

// Holds the faces as static members, so that the font files are read once and not before each
// test.
class TextLayoutTest : public ::testing::Test {
protected:
    static constexpr int kSize = 32;

    // Ownership passes from the smart pointers to the static raw pointers, which TearDownTestSuite
    // deletes. The error text is not looked at here; SetUp checks the pointers instead.
    static void SetUpTestSuite() {
        std::string error;
        regular = FontFace::Load(engine::TextDrawer::kRegularFontFile, error).release();
        bold = FontFace::Load(engine::TextDrawer::kBoldFontFile, error).release();
    }
    static void TearDownTestSuite() {
        delete regular;
        delete bold;
    }
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use both faces
    // without checking for null.
    void SetUp() override {
        ASSERT_NE(regular, nullptr) << "the DejaVu fonts are needed (fonts-dejavu-core)";
        ASSERT_NE(bold, nullptr);
    }

    static std::vector<TextLayout::Glyph> Lay(const std::vector<RichTextRun>& runs, Rect box,
                                              TextAnchor anchor = TextAnchor::UpperLeft) {
        return TextLayout::Lay(runs, TextLayout::Fonts{regular, bold},
                               TextLayout::Settings{kSize, anchor, box});
    }
    // Plain text becomes a single regular black run, so it goes through the same layout call as
    // rich text.
    static std::vector<TextLayout::Glyph> Lay(const std::string& text, Rect box,
                                              TextAnchor anchor = TextAnchor::UpperLeft) {
        return Lay({RichTextRun{text, Color::black, false}}, box, anchor);
    }

    // Takes each byte as one character, which holds for ASCII only. The cast to unsigned char
    // keeps a byte above 127 from becoming a negative code. The sum is the pen's travel and
    // includes blanks, which yield no glyph in the layout.
    static float Advance(const std::string& text) {
        float sum = 0.0f;
        for (char c : text)
            sum += regular->Advance(regular->GlyphIndex(static_cast<unsigned char>(c)), kSize);
        return sum;
    }
    // Where the pen stood for the glyph: its bitmap less the glyph's own offsets.
    static float PenX(const TextLayout::Glyph& g) { return g.rect.x - g.font->Box(g.glyph, kSize).x0; }
    // The box offset y0 counts downwards from the baseline, so it is negative for a glyph that
    // rises above it, while the rectangle's y counts upwards. With a top edge at 123 and y0 of -23
    // the baseline is 100.
    static float Baseline(const TextLayout::Glyph& g) {
        return g.rect.YMax() + g.font->Box(g.glyph, kSize).y0;
    }
    // The glyphs of each line, top line first.
    static std::vector<std::vector<TextLayout::Glyph>> Lines(const std::vector<TextLayout::Glyph>& glyphs) {
        // Keyed by the exact float, so glyphs count as one line only when their baselines are
        // equal to the last bit. The descending order puts the highest baseline, the top line,
        // first.
        std::map<float, std::vector<TextLayout::Glyph>, std::greater<float>> byBaseline;
        for (const TextLayout::Glyph& g : glyphs) byBaseline[Baseline(g)].push_back(g);
        std::vector<std::vector<TextLayout::Glyph>> lines;
        for (auto& [baseline, line] : byBaseline) lines.push_back(line);
        return lines;
    }

    static inline FontFace* regular = nullptr;
    static inline FontFace* bold = nullptr;
};

TEST_F(TextLayoutTest, TheAnchorPlacesTheText) {
    const Rect box{100, 200, 400, 300};
    const int h = regular->GlyphIndex('H');
    const FontFace::GlyphBox glyphBox = regular->Box(h, kSize);
    const FontFace::LineMetrics metrics = regular->Metrics(kSize);
    const float lineWidth = regular->Advance(h, kSize);
    // The descent is negative, as it lies below the baseline, so subtracting it adds its depth: an
    // ascent of 30 and a descent of -8 make a block 38 high.
    const float blockHeight = metrics.ascent - metrics.descent;
    struct Case {
        TextAnchor anchor;
        float column;  // 0 left .. 1 right
        float row;     // 0 top .. 1 bottom
    } const cases[] = {
        {TextAnchor::UpperLeft, 0, 0},          {TextAnchor::UpperCenter, 0.5f, 0},
        {TextAnchor::UpperRight, 1, 0},         {TextAnchor::MiddleLeft, 0, 0.5f},
        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 1},          {TextAnchor::LowerCenter, 0.5f, 1},
        {TextAnchor::LowerRight, 1, 1},
    };
    // The free space, box less text, is shared out by column and row. For a bottom row the
    // expected baseline is 500 - (300 - blockHeight) - ascent, which comes to 200 - descent: the
    // descent just touches the bottom of the box at 200. The tolerance of one pixel leaves room
    // for rounding to whole pixels.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const std::vector<TextLayout::Glyph> glyphs = Lay("H", box, c.anchor);
        ASSERT_EQ(glyphs.size(), 1u);
        const Rect& r = glyphs[0].rect;
        EXPECT_NEAR(r.x, box.x + (box.width - lineWidth) * c.column + glyphBox.x0, 1.0f);
        EXPECT_NEAR(r.YMax(), box.YMax() - (box.height - blockHeight) * c.row - metrics.ascent - glyphBox.y0,
                    1.0f);
        EXPECT_EQ(r.width, glyphBox.Width());
        EXPECT_EQ(r.height, glyphBox.Height());
        // Whole pixels, so the glyph shows crisp.
        EXPECT_EQ(r.x, std::round(r.x));
        EXPECT_EQ(r.y, std::round(r.y));
    }
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAtTheWidth) {
    const float twoWords = Advance("aaa bbb");
    // Line lengths count letters, since blanks make no glyphs: the text has nine letters in three
    // words. The two extra pixels keep a line that should just fit from wrapping through rounding.
    // At the width of "aaa bbb" the third word moves down, giving 6 and 3.
    struct Case {
        float width;
        std::vector<std::size_t> lineLengths;  // glyphs per line
    } const cases[] = {
        {Advance("aaa bbb  ccc") + 2, {9}},
        {twoWords + 2, {6, 3}},
        {Advance("bbb") + 2, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const Rect box{10, 10, c.width, 400};
        const std::vector<TextLayout::Glyph> glyphs = Lay("aaa bbb  ccc", box);
        const auto lines = Lines(glyphs);
        // The count has to match before the loop, which indexes lineLengths by the number of lines
        // found.
        ASSERT_EQ(lines.size(), c.lineLengths.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].size(), c.lineLengths[k]) << "line " << k;
            // The blanks where a line wraps are dropped: every line starts at the left edge.
            EXPECT_NEAR(PenX(lines[k][0]), box.x, 0.5f) << "line " << k;
        }
        for (const TextLayout::Glyph& g : glyphs) EXPECT_LE(g.rect.XMax(), box.XMax() + 1.0f);
    }
}

TEST_F(TextLayoutTest, BreaksAWordWiderThanTheBoxBetweenLetters) {
    // The box is exactly three letters wide, so ten letters fall into lines of 3, 3, 3 and 1. A
    // line that exactly fills the width must therefore still count as fitting.
    const Rect box{0, 0, Advance("mmm"), 800};
    const std::vector<TextLayout::Glyph> glyphs = Lay("mmmmmmmmmm", box);
    ASSERT_EQ(glyphs.size(), 10u);
    const auto lines = Lines(glyphs);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 3u);
    EXPECT_EQ(lines[3].size(), 1u);
    for (const TextLayout::Glyph& g : glyphs) EXPECT_LE(g.rect.XMax(), box.XMax() + 1.0f);
    // A box narrower than one letter still shows every letter, one a line.
    EXPECT_EQ(Lines(Lay("mmm", Rect{0, 0, 1, 100})).size(), 3u);
}

TEST_F(TextLayoutTest, NewlinesStartLinesOneLineHeightApart) {
    const float lineHeight = regular->Metrics(kSize).LineHeight();
    // The carriage return before a newline must add neither a glyph nor a second break. Four
    // glyphs remain, and the double newline before D leaves a whole line empty, which puts D four
    // line heights below A.
    const std::vector<TextLayout::Glyph> glyphs = Lay("A\nB\r\nC\n\nD", Rect{0, 0, 500, 500});
    ASSERT_EQ(glyphs.size(), 4u);
    const float top = Baseline(glyphs[0]);
    const float expected[] = {0, 1, 2, 4};  // the empty line takes its room
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(Baseline(glyphs[i]), top - expected[i] * lineHeight, 1.0f) << i;
        EXPECT_NEAR(PenX(glyphs[i]), 0.0f, 0.5f) << i;
    }
    // Lower alignment lifts the whole block: the last line sits on the bottom.
    const FontFace::LineMetrics m = regular->Metrics(kSize);
    // The bottom of the box is at 0, so the last baseline lies the depth of the descent above it,
    // and the first one a line height higher.
    const std::vector<TextLayout::Glyph> lower = Lay("A\nB", Rect{0, 0, 500, 500}, TextAnchor::LowerLeft);
    ASSERT_EQ(lower.size(), 2u);
    EXPECT_NEAR(Baseline(lower[1]), -m.descent, 1.0f);
    EXPECT_NEAR(Baseline(lower[0]), -m.descent + lineHeight, 1.0f);
}

TEST_F(TextLayoutTest, BoldRunsUseTheBoldFace) {
    const std::vector<RichTextRun> runs = {{"Ab", Color::black, false}, {"Ab", Color::red, true}};
    const std::vector<TextLayout::Glyph> glyphs = Lay(runs, Rect{0, 0, 500, 100});
    ASSERT_EQ(glyphs.size(), 4u);
    const FontFace* faces[] = {regular, regular, bold, bold};
    // Each glyph carries the index of the run it came from, which is how its colour can be found
    // later.
    const std::size_t runOf[] = {0, 0, 1, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(glyphs[i].font, faces[i]) << i;
        EXPECT_EQ(glyphs[i].run, runOf[i]) << i;
    }
    // Bold letters are wider, and the bold run follows the regular one on the same line.
    EXPECT_GT(bold->Advance(bold->GlyphIndex('A'), kSize), regular->Advance(regular->GlyphIndex('A'), kSize));
    // The bold A may start up to a pixel before the end of the preceding b, because both
    // rectangles sit on whole pixels.
    EXPECT_GT(glyphs[2].rect.x, glyphs[1].rect.XMax() - 1.0f);
    EXPECT_EQ(Baseline(glyphs[2]), Baseline(glyphs[0]));

    // Without a bold face, bold runs are set in the regular one.
    const auto fallback =
        TextLayout::Lay(runs, TextLayout::Fonts{regular, nullptr},
                        TextLayout::Settings{kSize, TextAnchor::UpperLeft, Rect{0, 0, 500, 100}});
    ASSERT_EQ(fallback.size(), 4u);
    EXPECT_EQ(fallback[3].font, regular);
}

TEST_F(TextLayoutTest, CharactersTheFontLacksShowTheReplacementGlyph) {
    const int replacement = regular->ReplacementGlyph();
    // Glyph 0 is what a font gives for a character it lacks. Were the replacement also 0, the
    // comparisons below could not tell a real replacement from a plain miss.
    ASSERT_NE(replacement, 0);
    EXPECT_EQ(replacement, regular->GlyphIndex(engine::Utf8::kReplacement));
    struct Case {
        const char* what;
        std::string text;
        bool replaced;
    } const cases[] = {
        {"a private-use character",
         "A\xEE\x80\x80"
         "B",
         true},
        {"a byte that is not UTF-8",
         "A\xFF"
         "B",
         true},
        {"a letter the font has",
         "A\xC3\xA9"
         "B",
         false},
    };
    for (const Case& c : cases) {
        const std::vector<TextLayout::Glyph> glyphs = Lay(c.text, Rect{0, 0, 500, 100});
        // The middle character must give exactly one glyph however many bytes it takes: three for
        // the private-use one, one for the stray FF, two for the accented letter.
        ASSERT_EQ(glyphs.size(), 3u) << c.what;
        EXPECT_EQ(glyphs[1].glyph == replacement, c.replaced) << c.what;
        EXPECT_NE(glyphs[1].glyph, 0) << c.what;
    }
}

// Covers empty text, text of blanks and newlines only, a layout without any face, and a font size
// of zero. The last two have letters to show and must still return an empty list.
TEST_F(TextLayoutTest, NothingToDrawGivesNoGlyphs) {
    EXPECT_TRUE(Lay("", Rect{0, 0, 100, 100}).empty());
    EXPECT_TRUE(Lay("   \n ", Rect{0, 0, 100, 100}).empty());
    const std::vector<RichTextRun> runs = {{"Hi", Color::black, false}};
    EXPECT_TRUE(TextLayout::Lay(runs, TextLayout::Fonts{}, TextLayout::Settings{}).empty());
    EXPECT_TRUE(TextLayout::Lay(runs, TextLayout::Fonts{regular, bold},
                                TextLayout::Settings{0, TextAnchor::UpperLeft, Rect{0, 0, 100, 100}})
                    .empty());
}

}  // namespace
