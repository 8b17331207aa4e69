#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

// One texture holding every glyph the UI has drawn: all white, with the glyphs' coverage in alpha,
// so a quad's colour tints it. A glyph is rasterised and packed the first time a face asks for
// it at a size, and found again after that. When there is no room the texture doubles (up to
// the largest size) keeping every glyph where it was; when even that is full, Find gives none
// and says so through Full(), and whoever draws restarts the atlas and packs again what the
// frame needs. A glyph is never drawn over another, so no quad can show a wrong glyph.
class GlyphAtlas {
public:
    // A packed glyph: where its coverage sits, in texture pixels from the top-left.
    struct Entry {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Sizes are in pixels, square; the largest is at least the first.
    explicit GlyphAtlas(int initialSize = 256, int maxSize = 2048);

    const Texture& GetTexture() const { return texture_; }
    int Size() const { return texture_.Width(); }

    // The glyph's place, packed now if it is new; none when the atlas is full or the glyph is too
    // big for it at any size. A blank glyph gets an empty entry.
    const Entry* Find(const FontFace& face, int glyph, int pixelSize);
    // A Find since the last restart failed for want of room.
    bool Full() const { return full_; }
    // Forgets every glyph and clears the texture; entries from before are void.
    void Restart();
    // Changes at each restart: glyph places taken before are to be looked up again.
    std::uint64_t Epoch() const { return epoch_; }
    std::size_t GlyphCount() const { return entries_.size(); }

    // The entry's part of the texture, 0..1 from the top-left, as UI quads take it.
    Rect Uv(const Entry& entry) const;

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    // A free spot of `width` x `height` (padding included), growing the texture if it must.
    bool Place(int width, int height, int& x, int& y);
    bool PlaceOnShelves(int width, int height, int& x, int& y);
    bool Grow();

    static constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering never bleeds

    Texture texture_;
    int maxSize_;
    int initialSize_;
    std::vector<Shelf> shelves_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<std::uint8_t> scratch_;
    bool full_ = false;
    std::uint64_t epoch_ = 0;
};

}  // namespace engine
