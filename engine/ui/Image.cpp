/*
 * Registers the image type and its fill methods with reflection, and computes how much of the
 * rectangle a partly filled image covers. The fill amount is checked both when set through
 * SetFillAmount and when read through FillAmount, since the public field can be written directly.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const TypeInfo& fillMethodType = ReflectEnum<Image::FillMethod>("ImageFillMethod")
                                     .Value("Horizontal", Image::FillMethod::Horizontal)
                                     .Value("Vertical", Image::FillMethod::Vertical)
                                     .Value("Radial360", Image::FillMethod::Radial360);

}  // namespace

const TypeInfo& Image::typeInfo = Reflect<Image>("Image")
                                      .Base<Graphic>()
                                      .Field("sprite", &Image::sprite)
                                      .Field("fillMethod", &Image::fillMethod)
                                      .Field("fillOrigin", &Image::fillOrigin)
                                      .Field("fillClockwise", &Image::fillClockwise)
                                      .Field("fillAmount", &Image::fillAmount)
                                      .Operation("SetFillAmount", &Image::SetFillAmount)
                                      .Operation("SetSprite", &Image::SetSprite)
                                      .Operation("SetNativeSize", &Image::SetNativeSize);

// NaN is tested apart because std::clamp would pass it through; it counts as empty.
float Image::FillAmount() const { return std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f); }

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        const std::string owner = GetGameObject() ? GetGameObject()->Name() : std::string("?");
        Log::Error("Image on '" + owner + "': the fill amount must be a number; it stays " +
                   std::to_string(FillAmount()) + ".");
        return;
    }
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::FilledRect() {
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return Rect{};
    Rect r = rect->LocalRect();
    const float fill = FillAmount();
    // Only 1 means the far end; any other origin fills from the start.
    const bool fromEnd = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fill;
        // Shifts the start so that the far edge stays put: x -100, width 200 and a fill of 0.25
        // give a width of 50 from x 50, still ending at 100.
        if (fromEnd) r.x += r.width - w;
        r.width = w;
    } else if (fillMethod == FillMethod::Vertical) {
        const float h = r.height * fill;
        if (fromEnd) r.y += r.height - h;
        r.height = h;
    }
    // A radial fill reaches this point with the whole rectangle, as its shape is not a smaller
    // rectangle.
    return r;
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    const Sprite* picture = sprite.Get();
    if (rect == nullptr || picture == nullptr) return;
    // Both anchors go to the minimum corner, so a stretched rectangle no longer takes size from
    // its parent and the size delta below is its full size.
    rect->SetAnchors(rect->AnchorMin(), rect->AnchorMin());
    rect->SetSizeDelta(picture->regionSize);
}

}  // namespace engine
