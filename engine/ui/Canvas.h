#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

#include <vector>

namespace engine {

class RectTransform;

// A screen-space canvas: the root of a UI tree drawn over the scene, sized to the screen and
// scaled so that a layout made for `referenceResolution` fits any screen. A root canvas owns its
// rectangle (the whole screen, pivot at the centre, in canvas units of 1 / ScaleFactor pixels)
// and its Transform (at the screen's centre, scaled by ScaleFactor).
//
// A canvas on an object under another canvas is nested: it keeps its own rectangle, and draws as
// part of its parent canvas unless `overrideSorting` gives it an order of its own. Each canvas
// takes pointer hits only if it also carries a UiRaycaster, nested ones included.
class Canvas final : public Component {
public:
    static const TypeInfo& typeInfo;

    // --- settings ---

    // Drawing order: a higher order draws over a lower one and takes the pointer first. Nested
    // canvases use it only with overrideSorting.
    int sortingOrder = 0;
    // For a nested canvas: draw at its own sortingOrder instead of inside its parent canvas.
    bool overrideSorting = false;
    // The screen size the UI was made for, in pixels.
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // 0 scales with the screen's width, 1 with its height, a blend (in powers of two) between.
    float matchWidthOrHeight = 0.0f;

    // The scale factor for a screen of `screenSize` pixels: screen width / reference width when
    // matching the width. 1 for a reference resolution that is not positive.
    static float ComputeScaleFactor(const Vector2& screenSize, const Vector2& referenceResolution,
                                    float matchWidthOrHeight);

    // No live canvas above it.
    bool IsRootCanvas() const;
    // The nearest live canvas above this one, or none.
    Canvas* ParentCanvas() const;
    // The root canvas of this one's tree (itself for a root).
    const Canvas* RootCanvas() const;
    // Pixels per canvas unit: the root canvas's scale factor.
    float ScaleFactor() const;
    // The order this canvas draws at: its own for a root or an overriding canvas, else its
    // parent canvas's.
    int EffectiveSortingOrder() const;
    // Width and height in pixels: the screen's for a root canvas, the scaled rectangle's else.
    Vector2 PixelSize() const;
    RectTransform* GetRectTransform() const;

    // Canvases that are enabled and active, in the order they became so.
    static const std::vector<Canvas*>& LiveCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    // A root canvas sets its rectangle and Transform from the screen.
    void DriveRootRect(RectTransform& rect) const;
};

}  // namespace engine
