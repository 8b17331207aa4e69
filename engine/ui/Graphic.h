#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything the UI draws (images, text labels): a colour, and whether it takes the
// pointer. It fills its object's RectTransform (one is added if the object has none).
//
// A graphic takes pointer hits when it is enabled and active, `raycastTarget` is set, no
// CanvasGroup above it turns hits off, its canvas carries a UiRaycaster and the point is inside
// its rectangle (and inside every RectMask above it). Its colour's alpha plays no part: a fully
// transparent image still catches the pointer, as blockers and scroll view backgrounds need;
// hide a graphic by deactivating its object or disabling it.
class Graphic : public Component {
public:
    static const TypeInfo& typeInfo;

    // --- settings ---

    // The colour it is drawn with (a tint for images).
    Color color = Color::white;
    // Whether it takes the pointer.
    bool raycastTarget = true;

    // The tint a control lays over the colour (a button's pressed or disabled tint); white when
    // nothing does. Not content: the control sets it.
    Color Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    // The colour with the control's tint: what is drawn, before canvas groups fade it.
    Color DrawColor() const { return color * tint_; }

    void SetColor(const Color& c) { color = c; }
    // Sets the colour's alpha alone.
    void SetAlpha(float alpha) { color.a = alpha; }

    RectTransform* GetRectTransform() const;
    // The nearest live canvas at or above the object, or none.
    Canvas* GetCanvas() const;

    // Whether a screen point counts as on the graphic, given that it is inside its rectangle.
    // Every point of the rectangle does, by default.
    virtual bool IsRaycastLocationValid(const Vector2& /*screenPoint*/) const { return true; }

    // Adds the RectTransform if the object has none; derived types that override Awake call it.
    void Awake() override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color tint_ = Color::white;
};

}  // namespace engine
