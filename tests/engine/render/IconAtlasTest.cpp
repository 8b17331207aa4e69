/*
 * Walks every named icon in the atlas and inspects the pixels of its cell: enough solid area, soft
 * edges and an empty margin. The full pixels of each cell also go into a set, which shows how many
 * icons really look different.
 */
#include "engine/render/icons/IconAtlas.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::IconAtlas;

TEST(IconAtlasTest, EveryIconIsAShapeWithSoftEdgesInsideItsCell) {
    IconAtlas atlas;
    const engine::Texture& texture = atlas.GetTexture();
    std::set<std::vector<std::uint8_t>> looks;
    for (const std::string& name : IconAtlas::Names()) {
        SCOPED_TRACE(name);
        const std::optional<engine::Rect> cell = atlas.Find(name);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->width, IconAtlas::kCellSize);
        EXPECT_LE(cell->XMax(), texture.Width());
        EXPECT_LE(cell->YMax(), texture.Height());
        std::size_t solid = 0, soft = 0, onBorder = 0;
        std::vector<std::uint8_t> look;
        for (int y = 0; y < cell->height; ++y) {
            for (int x = 0; x < cell->width; ++x) {
                // The cell's corner plus the offset inside it, in rows as wide as the whole
                // texture, at four bytes a pixel.
                const std::size_t at = ((static_cast<std::size_t>(cell->y) + y) * texture.Width() +
                                        static_cast<std::size_t>(cell->x) + x) *
                                       4;
                const std::uint8_t alpha = texture.Pixels()[at + 3];
                solid += alpha == 255;
                soft += alpha > 0 && alpha < 255;
                // The margin is two pixels deep on all four sides.
                const bool border = x < 2 || y < 2 || x >= cell->width - 2 || y >= cell->height - 2;
                onBorder += border && alpha > 0;
                // Colour is kept along with alpha, so one shape in two colours counts as two
                // looks.
                look.insert(look.end(), texture.Pixels().begin() + at, texture.Pixels().begin() + at + 4);
            }
        }
        const std::size_t area = static_cast<std::size_t>(cell->width * cell->height);
        EXPECT_GT(solid, area / 5) << "a shape that reads at a glance";
        EXPECT_GT(soft, 100u) << "antialiased edges";
        EXPECT_EQ(onBorder, 0u) << "a clear margin, so filtering never pulls in a neighbour";
        looks.insert(look);
    }
    // Equal looks collapse in the set, so an unintended duplicate would make it smaller than
    // expected.
    EXPECT_EQ(looks.size(), IconAtlas::Names().size() - 2) << "each icon its own, Pebble and Follower aside";
    EXPECT_FALSE(atlas.Find("Dragon"));
    EXPECT_FALSE(atlas.Find("crumb")) << "names are exact";
}

}  // namespace
