/*
 * Packs glyph coverage into a square texture, row by row on shelves, and remembers where each
 * glyph went. Find answers from the map or else measures the glyph, gets a spot from Place, which
 * may grow the texture, and rasterises it there. Growth keeps pixel positions but changes what Uv
 * returns, so texture coordinates must be taken again after it. Restart goes further and voids the
 * entries themselves, which the epoch lets holders notice.
 */
#include "engine/render/text/GlyphAtlas.h"

#include "engine/render/text/FontFace.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Clear pixels are white too, so filtering at a glyph's edge blends towards white, not black.
void ClearToWhite(Texture& texture) {
    // Sets the colour bytes only; alpha stays as the texture has it.
    std::vector<std::uint8_t>& pixels = texture.Pixels();
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
}

// Face, size and glyph sit in separate bits: face 1 at size 16 with glyph 5 gives
// 0x0001001000000005. Ids and sizes stay distinct below 65536.
std::uint64_t Key(const FontFace& face, int glyph, int pixelSize) {
    return (static_cast<std::uint64_t>(face.Id() & 0xFFFF) << 48) |
           (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32) | static_cast<std::uint32_t>(glyph);
}

}  // namespace

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : texture_(std::max(initialSize, 1), std::max(initialSize, 1)),
      maxSize_(std::max(maxSize, std::max(initialSize, 1))),
      initialSize_(std::max(initialSize, 1)) {
    ClearToWhite(texture_);
}

const GlyphAtlas::Entry* GlyphAtlas::Find(const FontFace& face, int glyph, int pixelSize) {
    const std::uint64_t key = Key(face, glyph, pixelSize);
    // Adding to an unordered_map does not move its elements, so the pointers handed out hold until
    // Restart clears them.
    if (auto found = entries_.find(key); found != entries_.end()) return &found->second;
    const FontFace::GlyphBox box = face.Box(glyph, pixelSize);
    if (box.Empty()) return &entries_.emplace(key, Entry{}).first->second;
    const int w = box.Width(), h = box.Height();
    // A glyph too big even for the largest texture does not set full_, since a restart would not
    // make it fit.
    if (w + 2 * kPadding > maxSize_ || h + 2 * kPadding > maxSize_) return nullptr;
    int x = 0, y = 0;
    // The spot includes the padding on both sides, so a 10 x 12 glyph takes 12 x 14 and its entry
    // starts one pixel in.
    if (!Place(w + 2 * kPadding, h + 2 * kPadding, x, y)) {
        full_ = true;
        return nullptr;
    }
    const Entry entry{x + kPadding, y + kPadding, w, h};
    scratch_.assign(static_cast<std::size_t>(w) * h, 0);
    face.Rasterize(glyph, pixelSize, scratch_.data(), w, h, w);
    // Taken after Place, because growing changes both the buffer and the row length.
    std::vector<std::uint8_t>& pixels = texture_.Pixels();
    const int size = texture_.Width();
    for (int row = 0; row < h; ++row) {
        std::uint8_t* out = pixels.data() + (static_cast<std::size_t>(entry.y + row) * size + entry.x) * 4;
        const std::uint8_t* in = scratch_.data() + static_cast<std::size_t>(row) * w;
        for (int col = 0; col < w; ++col, out += 4) {
            out[0] = out[1] = out[2] = 255;
            out[3] = in[col];
        }
    }
    texture_.MarkChanged();
    return &entries_.emplace(key, entry).first->second;
}

// Each failed try enlarges the texture, until the glyph fits or the largest size is reached.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    while (!PlaceOnShelves(width, height, x, y)) {
        if (!Grow()) return false;
    }
    return true;
}

bool GlyphAtlas::PlaceOnShelves(int width, int height, int& x, int& y) {
    const int size = texture_.Width();
    // The lowest shelf it fits, not more than half again as tall as it, keeps rows tight.
    for (Shelf& shelf : shelves_) {
        // Shelves are tried in the order they were made. A glyph 10 high may go on a shelf of 15
        // (30 is not below 30) but not on one of 16 (30 < 32).
        if (height > shelf.height || height * 3 < shelf.height * 2 || shelf.x + width > size) continue;
        x = shelf.x;
        y = shelf.y;
        shelf.x += width;
        return true;
    }
    // A new shelf starts right under the last one and takes this glyph's height for good.
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + height > size || width > size) return false;
    shelves_.push_back(Shelf{top, height, width});
    x = 0;
    y = top;
    return true;
}

bool GlyphAtlas::Grow() {
    const int old = texture_.Width();
    if (old >= maxSize_) return false;
    const int size = std::min(old * 2, maxSize_);
    // The old pixels are taken out before the resize and copied back row by row, as the longer
    // rows put each one at a new offset.
    std::vector<std::uint8_t> kept = std::move(texture_.Pixels());
    texture_.Resize(size, size);
    ClearToWhite(texture_);
    std::vector<std::uint8_t>& pixels = texture_.Pixels();
    const std::size_t oldStride = static_cast<std::size_t>(old) * 4;
    for (int row = 0; row < old; ++row) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * size * 4, kept.data() + row * oldStride,
                    oldStride);
    }
    return true;
}

// Drops back to the first size, so the atlas grows again only as far as the glyphs now in use
// require.
void GlyphAtlas::Restart() {
    entries_.clear();
    shelves_.clear();
    texture_.Resize(initialSize_, initialSize_);
    ClearToWhite(texture_);
    full_ = false;
    ++epoch_;
}

// Depends on the current size: an entry at x 64 has a left edge of 0.25 in a texture of 256 and
// 0.125 once it is 512.
Rect GlyphAtlas::Uv(const Entry& entry) const {
    const float size = static_cast<float>(texture_.Width());
    return Rect{entry.x / size, entry.y / size, entry.width / size, entry.height / size};
}

}  // namespace engine
