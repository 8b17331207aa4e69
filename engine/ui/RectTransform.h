#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/reflect/TypeInfo.h"

#include <array>

namespace engine {

class Canvas;
class GameObject;
class Transform;

// The UI rectangle of a scene object, kept next to its Transform. The rectangle hangs from two
// anchor points in the parent's rectangle and is placed by its pivot:
//
//   anchor box   = parent rect min + parent size × anchorMin  …  + parent size × anchorMax
//   size         = parent size × (anchorMax − anchorMin) + sizeDelta
//   pivot point  = parent rect min + parent size × (anchorMin + (anchorMax − anchorMin) × pivot)
//                  + anchoredPosition                           (in the parent's local space)
//   own rect     = (−pivot × size, size), relative to the pivot point
//
// The settings here are the truth. The Transform carries the result: its local position x, y is
// kept equal to the pivot point above (z is left alone), and its rotation and scale turn and size
// the rectangle about the pivot. A root canvas places its Transform at the screen's centre with
// its scale factor as scale, so every UI Transform's world position reads in screen pixels.
//
// The two are kept in step both ways. Setters here write the Transform at once (and the
// children's, when the size changes). Moves made through the Transform (a tween setting the world
// position, re-parenting) are taken into anchoredPosition by the next query or setter here:
// re-parenting that keeps the world position keeps it, re-parenting that keeps local values keeps
// the rectangle's values. What only the parent chain can change (the screen's size, a parent's
// size set by a layout) reaches the Transforms when a query here or the UI system's pass (twice a
// frame) resolves them, so within a frame read UI placement through this class.
class RectTransform final : public Component {
public:
    static const TypeInfo& typeInfo;

    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // --- settings (content fields anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta) ---
    //
    // anchorMin         where the lower-left corner hangs, as a fraction of the parent's size
    //                   (default 0.5, 0.5)
    // anchorMax         where the upper-right corner hangs; equal to anchorMin for a point anchor
    //                   (default 0.5, 0.5)
    // pivot             the own point that anchoredPosition places, a fraction of the own size
    //                   (default 0.5, 0.5)
    // anchoredPosition  offset of the pivot from its place between the anchors (default 0, 0)
    // sizeDelta         size minus the span of the anchors: the size itself for a point anchor
    //                   (default 100, 100)
    //
    // Setters bring the Transform (and the children, when the rectangle's size changes) up to
    // date at once.
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    // Takes in Transform moves first.
    Vector2 AnchoredPosition();
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& anchor);
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& pivot);
    void SetAnchoredPosition(const Vector2& position);
    void SetSizeDelta(const Vector2& size);

    RectTransform() = default;
    // Copies the settings; the copy remembers where the original's Transform stood, so that
    // Instantiate with a position places the copy there.
    RectTransform(const RectTransform& other);

    // The object's rectangle, or a new one with the defaults above.
    static RectTransform* Require(GameObject& object);
    // The rectangle of the parent object, or none.
    RectTransform* ParentRect() const;

    // --- placement, as layouts compute it ---

    // The rectangle in its own space, relative to the pivot (canvas units).
    Rect LocalRect();
    Vector2 Size() { return LocalRect().Size(); }
    // The size of the parent's rectangle; zero without a parent rectangle.
    Vector2 ParentSize();
    // World position of the pivot: screen pixels under a screen canvas.
    Vector3 Position();
    // Moves the pivot to a world position; anchoredPosition follows.
    void SetPosition(const Vector3& world);
    // The rectangle's corners in the world: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> WorldCorners();
    // The smallest screen rectangle (pixels) holding the four corners.
    Rect ScreenRect();
    // A screen point in the rectangle's own space (relative to the pivot, like LocalRect).
    Vector2 ScreenToLocal(const Vector2& screenPoint);
    bool ContainsScreenPoint(const Vector2& screenPoint);

    // Changes sizeDelta so the size along `axis` becomes `size` with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` away from it, with `size` along
    // that axis (how layouts place their children).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Brings the rectangle, its parents and their Transforms up to date (queries do this).
    void Refresh();

    // Writes the Transform from the settings content gave.
    void Awake() override { Refresh(); }

private:
    friend class Canvas;
    friend class UiDrawList;
    friend class UiHitTest;

    // One step of Refresh: `parentRect` is the parent's own rect (zero without a parent
    // rectangle) and `underCanvas` whether a canvas sits above; returns whether one sits here or
    // above, for the children.
    bool ResolveWith(const Rect& parentRect, bool underCanvas);
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ComputeLocalRect(const Rect& parentRect) const;
    // Notes the Transform as it now stands, as the reference for picking up later moves.
    void MarkSynced();
    // Sets settings through `change` with pending Transform moves taken in first, then brings
    // this rectangle (and with `sizeMayChange` its subtree) up to date.
    template <class Change>
    void Edit(bool sizeMayChange, const Change& change);
    void RefreshChildren();
    // As the public forms, without bringing anything up to date first.
    Vector2 ScreenToLocalNow(const Vector2& screenPoint) const;
    bool ContainsNow(const Vector2& screenPoint) const;

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 anchoredPosition_{0.0f};
    Vector2 sizeDelta_{100.0f};

    Ref<Canvas> canvas_;        // the live canvas on this object, set by the canvas itself
    bool underCanvas_ = false;  // a canvas sits here or above, as of the last resolve
    Rect rect_{};               // own rect at the last resolve
    bool synced_ = false;       // the Transform has been written at least once
    Vector2 syncedLocal_{0.0f};
    Ref<Transform> syncedParent_;
};

}  // namespace engine
