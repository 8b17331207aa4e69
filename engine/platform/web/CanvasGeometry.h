#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

// Where the page's canvas sits and how many pixels it holds. The page lays the canvas out in CSS
// pixels; the drawable holds devicePixelRatio device pixels for each of them, so the game draws
// sharp on a high-density screen. Events come in CSS pixels from the canvas's top-left corner;
// input wants drawable pixels from the bottom-left corner.
class CanvasGeometry {
public:
    // CSS pixels per inch: 96 by the definition of the CSS pixel, which a desktop's browser keeps
    // to; a phone's or tablet's browser lays pages out at about 160 (Android's density-independent
    // pixel, iOS's point), so a page is as wide there as a phone is.
    static constexpr float kDesktopCssDpi = 96.0f;
    static constexpr float kTouchScreenCssDpi = 160.0f;

    // The canvas's laid-out size in CSS pixels and the page's device pixel ratio. False (and
    // nothing changes) while the canvas has no area, as when it is hidden; a ratio that is not
    // above zero counts as 1.
    bool Set(double cssWidth, double cssHeight, double pixelRatio);

    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }
    // Whether the page is on a touch screen (a phone, a tablet), which sets the CSS pixel's size.
    void SetTouchScreen(bool touchScreen) { cssDpi_ = touchScreen ? kTouchScreenCssDpi : kDesktopCssDpi; }
    // The density of the drawable: CSS pixels per inch times the pixel ratio.
    float Dpi() const { return cssDpi_ * pixelsPerCss_; }

    // A point in CSS pixels from the canvas's top-left corner, in drawable pixels from its
    // bottom-left corner.
    Vector2 ToPixels(double cssX, double cssY) const;
    // Whether a point in CSS pixels from the top-left corner is on the canvas.
    bool Contains(double cssX, double cssY) const;

private:
    double cssWidth_ = 1.0;
    double cssHeight_ = 1.0;
    float pixelsPerCss_ = 1.0f;
    float cssDpi_ = kDesktopCssDpi;
    int drawableWidth_ = 1;
    int drawableHeight_ = 1;
};

}  // namespace engine
