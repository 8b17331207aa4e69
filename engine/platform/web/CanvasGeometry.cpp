#include "engine/platform/web/CanvasGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool CanvasGeometry::Set(double cssWidth, double cssHeight, double pixelRatio) {
    if (!(cssWidth > 0.0) || !(cssHeight > 0.0)) return false;
    const double ratio = pixelRatio > 0.0 && std::isfinite(pixelRatio) ? pixelRatio : 1.0;
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    pixelsPerCss_ = static_cast<float>(ratio);
    // Rounded as browsers round a canvas's backing store, and never below one pixel.
    drawableWidth_ = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    drawableHeight_ = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    return true;
}

Vector2 CanvasGeometry::ToPixels(double cssX, double cssY) const {
    // The drawable may not be an exact multiple of the CSS size after rounding: scale per axis.
    const double scaleX = drawableWidth_ / cssWidth_;
    const double scaleY = drawableHeight_ / cssHeight_;
    return Vector2(static_cast<float>(cssX * scaleX), static_cast<float>(drawableHeight_ - cssY * scaleY));
}

bool CanvasGeometry::Contains(double cssX, double cssY) const {
    return cssX >= 0.0 && cssY >= 0.0 && cssX < cssWidth_ && cssY < cssHeight_;
}

}  // namespace engine
