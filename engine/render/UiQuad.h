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
    // A pie cut: with radialFill at 0..1 only that share of the turn around the rectangle's
    // centre shows, starting at radialOrigin (0 bottom, 1 right, 2 top, 3 left) and sweeping
    // clockwise or not. Negative: the whole rectangle.
    float radialFill = -1.0f;
    int radialOrigin = 0;
    bool radialClockwise = true;
    // The order of the canvas batch it draws in (UiDrawItem::sortingOrder), so that what draws
    // over the UI between canvases (UiOverlayCollector) can go between them.
    int sortingOrder = 0;

    // Whether both show through the same clip and texture, so they may go in one draw.
    bool DrawsWith(const UiQuad& other) const {
        if (texture != other.texture || clipped != other.clipped) return false;
        if (!clipped) return true;
        return clip.x == other.clip.x && clip.y == other.clip.y && clip.width == other.clip.width &&
               clip.height == other.clip.height;
    }
};

}  // namespace engine
