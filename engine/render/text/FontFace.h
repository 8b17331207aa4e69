#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A TrueType font read from a file: its line metrics, glyph advances and kerning, and glyph
// coverage bitmaps, all at a size given in pixels per em (the size labels are set in). Glyphs
// are named by the font's own glyph indices; 0 is the font's "missing" glyph.
class FontFace {
public:
    // The font in `path`, or null with a one-line reason in `error` (no such file, not a font).
    static std::unique_ptr<FontFace> Load(const std::string& path, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Different for every face loaded in this run, so atlases can tell faces apart.
    std::uint32_t Id() const { return id_; }
    const std::string& Path() const { return path_; }

    // The font's glyph for a code point; 0 when it has none.
    int GlyphIndex(char32_t codepoint) const;
    // The glyph drawn for characters the font lacks: U+FFFD, or '?' if the font has no U+FFFD.
    int ReplacementGlyph() const { return replacement_; }

    // In pixels at `pixelSize`: how far the font reaches above the baseline, below it (negative),
    // and the extra gap between lines.
    struct LineMetrics {
        float ascent = 0.0f;
        float descent = 0.0f;
        float lineGap = 0.0f;
        // Baseline to baseline.
        float LineHeight() const { return ascent - descent + lineGap; }
    };
    LineMetrics Metrics(int pixelSize) const;
    // How far the pen moves past the glyph, in pixels.
    float Advance(int glyph, int pixelSize) const;
    // The extra pen move between two neighbouring glyphs (negative pulls them together).
    float Kerning(int left, int right, int pixelSize) const;

    // The glyph's bitmap box in whole pixels from the pen on the baseline, y growing downwards as
    // bitmap rows do (y0 is negative for the part above the baseline). Empty for a blank glyph.
    struct GlyphBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int Width() const { return x1 - x0; }
        int Height() const { return y1 - y0; }
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    GlyphBox Box(int glyph, int pixelSize) const;
    // Writes the glyph's coverage (0 none .. 255 full) for its Box into `out`, `stride` bytes a
    // row, rows from the top; at most `width` x `height` pixels.
    void Rasterize(int glyph, int pixelSize, std::uint8_t* out, int width, int height, int stride) const;

private:
    struct Impl;
    FontFace(std::string path, std::vector<unsigned char> data);
    float Scale(int pixelSize) const;

    std::string path_;
    std::unique_ptr<Impl> impl_;
    std::uint32_t id_ = 0;
    int replacement_ = 0;
};

}  // namespace engine
