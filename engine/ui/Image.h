#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture (or a plain coloured rectangle without one) filling the object's rectangle, tinted
// by `color`, and cut by a fill amount: progress bars, fades and icons.
class Image : public Graphic {
public:
    static const TypeInfo& typeInfo;

    enum class FillMethod {
        Horizontal,  // cut along x
        Vertical,    // cut along y
        Radial360,   // a pie of FillAmount × 360 degrees
    };

    // --- settings ---

    // The picture; none draws a plain rectangle of `color`.
    Ref<Sprite> sprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    // Radial fills: the pie grows clockwise.
    bool fillClockwise = true;

    // 0..1: the part of the image that shows (1, all of it, by default). Values outside are
    // clamped; not-a-number is refused with an error.
    float FillAmount() const;
    void SetFillAmount(float amount);

    void SetSprite(Sprite* picture) { sprite = picture; }
    Sprite* GetSprite() const { return sprite.Get(); }

    // The part of the rectangle (own space, like RectTransform::LocalRect) a horizontal or
    // vertical fill leaves showing; a radial fill reports the whole rectangle, the pie being cut
    // out of it when the window draws it.
    Rect FilledRect();

    // Sizes the rectangle to the sprite's region (one canvas unit per texture pixel).
    void SetNativeSize();

private:
    float fillAmount = 1.0f;
};

}  // namespace engine
