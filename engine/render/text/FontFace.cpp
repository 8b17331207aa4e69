/*
 * Reads a font file into memory and answers questions about it through stb_truetype. Load finds
 * the first font in the data, sets up stb on the face's own copy and picks the replacement glyph;
 * the other methods then take stb's values in font units and bring them to pixels with Scale. Box
 * and Rasterize use the same scale, so a bitmap made at the size its box was measured at fits that
 * box.
 */
#include "engine/render/text/FontFace.h"

// Kept to this file, with internal linkage, so no other copy of stb_truetype can clash with it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
// Atomic, so faces loaded on different threads still get different ids.
std::atomic<std::uint32_t> nextFaceId{1};
}

struct FontFace::Impl {
    std::vector<unsigned char> data;  // stb reads the font from here for the face's whole life
    stbtt_fontinfo info{};
};

// The bytes move into Impl before stb is set up, because its info keeps pointing into them.
FontFace::FontFace(std::string path, std::vector<unsigned char> data)
    : path_(std::move(path)), impl_(std::make_unique<Impl>()), id_(nextFaceId++) {
    impl_->data = std::move(data);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open the font file " + path + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    // tellg gives -1 when it fails, which ends up as an empty buffer. A short read empties it too,
    // and both are then reported as not being a font.
    std::vector<unsigned char> data(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (!file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        data.clear();
    // Index 0 is the font itself, or the first one of a collection; a negative offset means the
    // data is not a font.
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0) {
        error = "the font file " + path + " is not a TrueType font";
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace(path, std::move(data)));
    // Has to be given the face's buffer rather than the local one, which was moved from above.
    if (stbtt_InitFont(&face->impl_->info, face->impl_->data.data(), offset) == 0) {
        error = "the font file " + path + " is not a TrueType font";
        return nullptr;
    }
    face->replacement_ = face->GlyphIndex(0xFFFD);
    // If the font lacks '?' as well, this stays 0, its own "missing" glyph.
    if (face->replacement_ == 0) face->replacement_ = face->GlyphIndex('?');
    return face;
}

// Pixels per font unit: a font with 2048 units to the em at 16 pixels gives 1/128, so an advance
// of 1024 units is 8 pixels.
float FontFace::Scale(int pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
}

int FontFace::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

FontFace::LineMetrics FontFace::Metrics(int pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    const float scale = Scale(pixelSize);
    return LineMetrics{ascent * scale, descent * scale, gap * scale};
}

float FontFace::Advance(int glyph, int pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return advance * Scale(pixelSize);
}

float FontFace::Kerning(int left, int right, int pixelSize) const {
    return stbtt_GetGlyphKernAdvance(&impl_->info, left, right) * Scale(pixelSize);
}

FontFace::GlyphBox FontFace::Box(int glyph, int pixelSize) const {
    GlyphBox box;
    // A space has no outline; its box stays all zero and so counts as empty.
    if (stbtt_IsGlyphEmpty(&impl_->info, glyph)) return box;
    const float scale = Scale(pixelSize);
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
    return box;
}

// Width and height should come from Box at the same pixelSize, and out must have room for height
// rows of stride bytes.
void FontFace::Rasterize(int glyph, int pixelSize, std::uint8_t* out, int width, int height,
                         int stride) const {
    if (width <= 0 || height <= 0) return;
    const float scale = Scale(pixelSize);
    stbtt_MakeGlyphBitmap(&impl_->info, out, width, height, stride, scale, scale, glyph);
}

}  // namespace engine
