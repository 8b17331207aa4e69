/*
 * Turns styled runs into positioned glyphs in three passes. Decode flattens every run into one
 * list of characters with their glyphs and advances, BreakLines cuts that list into index ranges,
 * and Lay measures each range, aligns it and emits rectangles. Because the ranges index one shared
 * list, a word may cross from a regular to a bold run without becoming breakable there. Wrapping
 * and placing must add kerning and advances alike, or a line that was judged to fit would come out
 * at another width.
 */
#include "engine/render/text/TextLayout.h"

#include "engine/render/text/FontFace.h"
#include "engine/render/text/Utf8.h"

#include <cmath>

namespace engine {

namespace {

// A character of the text, as the font will set it.
struct Char {
    const FontFace* font = nullptr;
    int glyph = 0;
    std::size_t run = 0;
    float advance = 0.0f;
    bool space = false;    // a blank where a line may wrap
    bool newline = false;  // ends its line
};

// May be empty: a blank line draws nothing but still takes up one line height.
struct Line {
    std::size_t begin = 0, end = 0;  // the characters [begin, end)
};

// A line may be this much wider than the box before it wraps: rounding, not a real overflow.
constexpr float kSlack = 0.01f;

std::vector<Char> Decode(const std::vector<RichTextRun>& runs, const TextLayout::Fonts& fonts,
                         int pixelSize) {
    std::vector<Char> chars;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const FontFace* font = runs[r].bold && fonts.bold != nullptr ? fonts.bold : fonts.regular;
        const std::string& text = runs[r].text;
        std::size_t at = 0;
        while (at < text.size()) {
            char32_t cp = Utf8::Next(text, at);
            if (cp == '\n') {
                chars.push_back(Char{font, 0, r, 0.0f, false, true});
                continue;
            }
            if (cp == '\t') cp = ' ';
            if (cp < 0x20 || cp == 0x7F) continue;  // other control characters ("\r" of "\r\n") show nothing
            int glyph = font->GlyphIndex(cp);
            // Glyph 0 is a font's "missing" slot, so the character shows the replacement mark
            // instead.
            if (glyph == 0) glyph = font->ReplacementGlyph();
            chars.push_back(Char{font, glyph, r, font->Advance(glyph, pixelSize), cp == ' ', false});
        }
    }
    return chars;
}

float Kerning(const Char& left, const Char& right, int pixelSize) {
    // Glyph numbers mean something only within their own face, so a pair across regular and bold
    // has no kerning to look up.
    if (left.font != right.font) return 0.0f;
    return left.font->Kerning(left.glyph, right.glyph, pixelSize);
}

// Greedy wrapping of the paragraph [begin, end): a line takes words while they fit; the blanks
// where it wraps belong to neither line.
void BreakParagraph(const std::vector<Char>& chars, std::size_t begin, std::size_t end, float maxWidth,
                    int pixelSize, std::vector<Line>& lines) {
    std::size_t lineBegin = begin;
    // The body runs before the test so that an empty paragraph still yields a line: "a\n\nb" makes
    // three.
    do {
        float pen = 0.0f;
        bool content = false;
        std::size_t breakAt = end;  // where the last run of blanks after a word starts
        std::size_t lineEnd = end, next = end;
        for (std::size_t i = lineBegin; i < end; ++i) {
            const float step =
                (i > lineBegin ? Kerning(chars[i - 1], chars[i], pixelSize) : 0.0f) + chars[i].advance;
            if (chars[i].space) {
                // Only the first blank after a word is recorded, so the line ends right at the
                // word. Blanks that open the line are no place to break. `content` also guarantees
                // that i - 1 lies within this line.
                if (content && !chars[i - 1].space) breakAt = i;
                pen += step;
                continue;
            }
            // Requiring `content` gives each line with a visible character at least one, so a box
            // narrower than a glyph cannot loop forever. With advances of 10, no kerning and a
            // width of 35, "ab cd" reaches 30 after the blank; "c" would make 40, so the line is
            // [0, 2) and the next starts at 3.
            if (content && pen + step > maxWidth + kSlack) {
                if (breakAt != end) {
                    lineEnd = breakAt;
                    next = breakAt;
                    while (next < end && chars[next].space) ++next;
                } else {
                    lineEnd = next = i;  // one word wider than the box: break it here
                }
                break;
            }
            pen += step;
            content = true;
        }
        lines.push_back(Line{lineBegin, lineEnd});
        lineBegin = next;
    } while (lineBegin < end);
}

std::vector<Line> BreakLines(const std::vector<Char>& chars, float maxWidth, int pixelSize) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = begin;
        while (end < chars.size() && !chars[end].newline) ++end;
        BreakParagraph(chars, begin, end, maxWidth, pixelSize, lines);
        // Tested after the paragraph is broken, so text ending in '\n' gets an empty last line and
        // the result holds at least one line.
        if (end >= chars.size()) break;
        begin = end + 1;
    }
    return lines;
}

}  // namespace

std::vector<TextLayout::Glyph> TextLayout::Lay(const std::vector<RichTextRun>& runs, const Fonts& fonts,
                                               const Settings& settings) {
    std::vector<Glyph> out;
    const int px = settings.pixelSize;
    if (fonts.regular == nullptr || px < 1) return out;
    const std::vector<Char> chars = Decode(runs, fonts, px);
    if (chars.empty()) return out;
    const std::vector<Line> lines = BreakLines(chars, settings.box.width, px);

    const FontFace::LineMetrics metrics = fonts.regular->Metrics(px);
    const float lineHeight = metrics.LineHeight();
    // Descent counts as negative below the baseline. Three lines of height 20 with ascent 15 and
    // descent -4 make 2 * 20 + 15 + 4 = 59.
    const float blockHeight = (lines.size() - 1) * lineHeight + metrics.ascent - metrics.descent;
    const Rect& box = settings.box;
    // A block taller than the box makes the difference negative and moves the top up: height 40,
    // block 60 and fraction 0.5 start it 10 above the box.
    const float blockTop = box.YMax() - (box.height - blockHeight) * FractionFromTop(settings.alignment);
    const float column = HorizontalFraction(settings.alignment);

    // Pen positions are kept relative to the line's start, since its left edge is known only once
    // its width is.
    std::vector<float> pens(chars.size(), 0.0f);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        float pen = 0.0f, width = 0.0f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) pen += Kerning(chars[i - 1], chars[i], px);
            pens[i] = pen;
            pen += chars[i].advance;
            if (!chars[i].space) width = pen;  // blanks at the end take no room
        }
        const float left = box.x + (box.width - width) * column;
        const float baseline = std::round(blockTop - metrics.ascent - static_cast<float>(k) * lineHeight);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Char& c = chars[i];
            if (c.space) continue;
            const FontFace::GlyphBox b = c.font->Box(c.glyph, px);
            if (b.Empty()) continue;
            // Rounds the exact pen position afresh for each glyph, so rounding errors do not add
            // up along the line.
            const float origin = std::round(left + pens[i]);
            // The glyph box counts y downwards from the baseline: with the baseline at 100, y0 =
            // -12 puts the top at 112.
            const float top = baseline - static_cast<float>(b.y0);
            out.push_back(Glyph{c.font, c.glyph,
                                Rect{origin + b.x0, top - b.Height(), static_cast<float>(b.Width()),
                                     static_cast<float>(b.Height())},
                                c.run});
        }
    }
    return out;
}

}  // namespace engine
