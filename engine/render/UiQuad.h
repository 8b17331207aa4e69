#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

// A flat rectangle of the UI, in screen pixels from the bottom-left corner.
struct UiQuad {
    Rect rect{};
    Color color;
    bool clipped = false;
    Rect clip{};  // with clipped: only this part shows

    // Whether both show through the same clip, so they may go in one draw.
    bool SharesClipWith(const UiQuad& other) const {
        if (clipped != other.clipped) return false;
        if (!clipped) return true;
        return clip.x == other.clip.x && clip.y == other.clip.y && clip.width == other.clip.width &&
               clip.height == other.clip.height;
    }
};

}  // namespace engine
