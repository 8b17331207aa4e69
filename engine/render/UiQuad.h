#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture;

// A rectangle of the UI, in screen pixels from the bottom-left corner: flat colour, or a part of
// a texture (a glyph, an icon) tinted by the colour.
struct UiQuad {
    Rect rect{};
    Color color;
    bool clipped = false;
    Rect clip{};  // with clipped: only this part shows
    // Without a texture the quad is flat colour. The texture must outlive the frame's draw.
    const Texture* texture = nullptr;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the texture, 0..1 from its top-left

    // Whether both show through the same clip and texture, so they may go in one draw.
    bool DrawsWith(const UiQuad& other) const {
        if (texture != other.texture || clipped != other.clipped) return false;
        if (!clipped) return true;
        return clip.x == other.clip.x && clip.y == other.clip.y && clip.width == other.clip.width &&
               clip.height == other.clip.height;
    }
};

}  // namespace engine
