#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's resource icons, painted in code into one texture (no image files): Crumb, Seed,
// Leaf, Stone (also named Pebble), Sugar, Ant (also named Follower), Star, Heart, Coin. Each has a
// square cell of kCellSize pixels in full colour with soft edges and a clear margin; a white
// image colour shows them as painted. Content reaches them through a Sprite whose texture is
// "icons:NAME".
class IconAtlas {
public:
    static constexpr int kCellSize = 128;

    // Every name an icon answers to, aliases included.
    static std::vector<std::string> Names();

    // The icon's cell in texture pixels from the texture's top-left; none for an unknown name.
    // Paints the texture on first use.
    std::optional<Rect> Find(std::string_view name);
    const Texture& GetTexture();

private:
    void Paint();

    Texture texture_;
    bool painted_ = false;
};

}  // namespace engine
