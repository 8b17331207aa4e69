/*
 * Packs glyphs of the regular font into small atlases and compares the texture with what the font
 * face rasterises afresh. Pixels inside an entry are checked against the glyph, pixels outside all
 * entries must be empty, and entries must not overlap, so together the helpers account for the
 * whole texture. Entry pointers are kept across later Find calls and read again afterwards, so the
 * tests also rely on entries staying put until Restart.
 */
#include "engine/render/text/GlyphAtlas.h"

#include "engine/render/text/FontFace.h"
#include "engine/render/text/TextDrawer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::FontFace;
using engine::GlyphAtlas;

class GlyphAtlasTest : public ::testing::Test {
protected:
    std::unique_ptr<FontFace> face;

    void SetUp() override {
        std::string error;
        face = FontFace::Load(engine::TextDrawer::kRegularFontFile, error);
        ASSERT_TRUE(face) << error;
    }

    // The cast keeps a character above 127 from turning negative where char is signed.
    int Glyph(char c) const { return face->GlyphIndex(static_cast<unsigned char>(c)); }

    // The entry's alpha in the atlas equals the glyph's coverage, and its colour is white.
    ::testing::AssertionResult Holds(const GlyphAtlas& atlas, const GlyphAtlas::Entry& e, int glyph,
                                     int px) const {
        // The buffer is exactly as large as the entry, with rows of e.width bytes, so a glyph
        // without ink has nothing to compare and passes.
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>(e.width) * e.height);
        face->Rasterize(glyph, px, coverage.data(), e.width, e.height, e.width);
        const engine::Texture& t = atlas.GetTexture();
        for (int y = 0; y < e.height; ++y) {
            for (int x = 0; x < e.width; ++x) {
                // Four bytes a pixel, in rows as wide as the atlas: in a 256-wide one, pixel (2,
                // 1) of an entry at (10, 3) starts at byte ((3 + 1) * 256 + 10 + 2) * 4 = 4144.
                const std::uint8_t* p =
                    &t.Pixels()[(static_cast<std::size_t>(e.y + y) * t.Width() + e.x + x) * 4];
                // Colour is compared only where there is some coverage, and by its red channel.
                if (p[3] != coverage[static_cast<std::size_t>(y) * e.width + x] || (p[3] > 0 && p[0] != 255))
                    return ::testing::AssertionFailure()
                           << "pixel " << x << ", " << y << " of glyph " << glyph;
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Only packed glyphs have any coverage: nothing stray anywhere else.
    static std::size_t CoveredOutside(const GlyphAtlas& atlas,
                                      const std::vector<const GlyphAtlas::Entry*>& entries) {
        // The right and bottom edges of an entry count as outside. With no entries, every covered
        // pixel is stray, which is how a restarted atlas is shown to be blank.
        const engine::Texture& t = atlas.GetTexture();
        std::size_t stray = 0;
        for (int y = 0; y < t.Height(); ++y) {
            for (int x = 0; x < t.Width(); ++x) {
                bool inside = false;
                for (const GlyphAtlas::Entry* e : entries)
                    inside =
                        inside || (x >= e->x && x < e->x + e->width && y >= e->y && y < e->y + e->height);
                if (!inside && t.Pixels()[(static_cast<std::size_t>(y) * t.Width() + x) * 4 + 3] != 0)
                    ++stray;
            }
        }
        return stray;
    }

    // Entries that only touch do not overlap: one at x 0 with width 10 and one at x 10 fail the
    // test 10 < 10.
    static bool Overlap(const GlyphAtlas::Entry& a, const GlyphAtlas::Entry& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
};

TEST_F(GlyphAtlasTest, PacksEachGlyphOnceAtEachSize) {
    GlyphAtlas atlas(256, 256);
    const GlyphAtlas::Entry* a = atlas.Find(*face, Glyph('A'), 32);
    const GlyphAtlas::Entry* b = atlas.Find(*face, Glyph('B'), 32);
    ASSERT_TRUE(a && b);
    const std::uint64_t version = atlas.GetTexture().Version();
    EXPECT_EQ(atlas.Find(*face, Glyph('A'), 32), a);
    EXPECT_EQ(atlas.GetTexture().Version(), version) << "a glyph found again changes nothing";
    // The pixel size is part of what identifies an entry, so the same letter at 48 is packed anew
    // beside the one at 32.
    const GlyphAtlas::Entry* bigA = atlas.Find(*face, Glyph('A'), 48);
    ASSERT_NE(bigA, nullptr);
    EXPECT_NE(bigA, a);
    EXPECT_GT(bigA->height, a->height);
    EXPECT_EQ(atlas.GlyphCount(), 3u);

    EXPECT_TRUE(Holds(atlas, *a, Glyph('A'), 32));
    EXPECT_TRUE(Holds(atlas, *b, Glyph('B'), 32));
    EXPECT_TRUE(Holds(atlas, *bigA, Glyph('A'), 48));
    EXPECT_FALSE(Overlap(*a, *b) || Overlap(*a, *bigA) || Overlap(*b, *bigA));
    EXPECT_EQ(CoveredOutside(atlas, {a, b, bigA}), 0u);

    // A space has nothing to draw but still gets an entry, of width 0; null is what a refused
    // glyph returns.
    const GlyphAtlas::Entry* space = atlas.Find(*face, Glyph(' '), 32);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);

    const engine::Rect uv = atlas.Uv(*a);
    EXPECT_FLOAT_EQ(uv.x, a->x / 256.0f);
    EXPECT_FLOAT_EQ(uv.height, a->height / 256.0f);
}

TEST_F(GlyphAtlasTest, GrowsKeepingEveryGlyphInPlace) {
    // Starts at 64 pixels a side and may grow to 512; the alphabet at size 28 is enough to force
    // growth.
    GlyphAtlas atlas(64, 512);
    std::vector<const GlyphAtlas::Entry*> entries;
    std::vector<int> glyphs;
    for (char c = 'A'; c <= 'Z'; ++c) {
        const GlyphAtlas::Entry* e = atlas.Find(*face, Glyph(c), 28);
        ASSERT_NE(e, nullptr) << c;
        entries.push_back(e);
        glyphs.push_back(Glyph(c));
    }
    EXPECT_GT(atlas.Size(), 64);
    EXPECT_FALSE(atlas.Full());
    // Checked only after all the growing, through pointers taken along the way, so a glyph lost or
    // moved by a later growth shows up here.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(Holds(atlas, *entries[i], glyphs[i], 28));
        for (std::size_t j = i + 1; j < entries.size(); ++j) EXPECT_FALSE(Overlap(*entries[i], *entries[j]));
    }
    EXPECT_EQ(CoveredOutside(atlas, entries), 0u);
}

TEST_F(GlyphAtlasTest, WhenFullItRefusesRatherThanOverwritesAndRestartsClean) {
    GlyphAtlas atlas(64, 128);
    // Holds what is needed to rasterise the glyph again and compare it once the atlas is full.
    struct Packed {
        const GlyphAtlas::Entry* entry;
        int glyph, px;
    };
    std::vector<Packed> packed;
    bool refused = false;
    // Each new size makes 26 new glyphs, so the small atlas runs out of room; both loops stop at
    // the first refusal.
    for (int px = 20; px < 60 && !refused; ++px) {
        for (char c = 'A'; c <= 'Z' && !refused; ++c) {
            const GlyphAtlas::Entry* e = atlas.Find(*face, Glyph(c), px);
            refused = e == nullptr;
            if (e != nullptr) packed.push_back({e, Glyph(c), px});
        }
    }
    ASSERT_TRUE(refused);
    EXPECT_TRUE(atlas.Full());
    EXPECT_EQ(atlas.Size(), 128);
    ASSERT_FALSE(packed.empty());
    std::vector<const GlyphAtlas::Entry*> entries;
    for (const Packed& p : packed) {
        EXPECT_TRUE(Holds(atlas, *p.entry, p.glyph, p.px));
        entries.push_back(p.entry);
    }
    EXPECT_EQ(CoveredOutside(atlas, entries), 0u);

    const std::uint64_t epoch = atlas.Epoch();
    // The entries gathered above belong to the old contents and are not read after this. The epoch
    // has to change, so that a holder of old entries can tell.
    atlas.Restart();
    EXPECT_FALSE(atlas.Full());
    EXPECT_NE(atlas.Epoch(), epoch);
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    // Back to the starting size, not the 128 it had grown to.
    EXPECT_EQ(atlas.Size(), 64);
    EXPECT_EQ(CoveredOutside(atlas, {}), 0u);
    const GlyphAtlas::Entry* again = atlas.Find(*face, Glyph('Q'), 40);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Holds(atlas, *again, Glyph('Q'), 40));

    // A glyph too big for the largest atlas is refused without calling the atlas full:
    // restarting would not make room for it.
    EXPECT_EQ(atlas.Find(*face, Glyph('W'), 400), nullptr);
    EXPECT_FALSE(atlas.Full());
}

}  // namespace
