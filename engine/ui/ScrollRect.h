#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A scroll view: a content rectangle larger than its viewport, moved by dragging. Its position
// is told as a normalised position per axis: 0 shows the content's left (bottom) end, 1 its right
// (top) end. Along an axis where the content is no larger than the viewport the position reads 0
// and there is nothing to scroll.
//
// It catches drags that begin on any graphic under it (give the view itself an image, even a
// transparent one, to catch drags on empty space); put a RectMask on the viewport to clip the
// content. There is no inertia and no elastic overshoot: a drag moves the content with the
// pointer and, when clamped, stops it at the ends.
class ScrollRect : public Component, public PointerHandler {
public:
    static const TypeInfo& typeInfo;

    enum class MovementType {
        Unrestricted,  // the content follows the pointer anywhere
        Clamped,       // the content stops where an end meets the viewport's edge
    };

    // --- settings ---

    Ref<RectTransform> content;
    // The visible window; none uses the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    // Which axes dragging scrolls.
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;

    // --- hooks ---

    // A drag began on the view (after the pointer moved the drag threshold).
    Event<> OnBeginDrag;
    // That drag ended: the pointer was released or the press went away.
    Event<> OnEndDrag;
    // The normalised position, whenever a drag or a setter moves it.
    Event<Vector2> OnValueChanged;

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(const Vector2& position);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);
    bool IsDragging() const { return dragging_; }

    bool TakesDrag() const override { return true; }
    void PointerBeginDrag(const PointerEvent& event) override;
    void PointerDrag(const PointerEvent& event) override;
    void PointerEndDrag(const PointerEvent& event) override;

    void Awake() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    // Normalised position along one axis, and its setter (which leaves an axis without room alone).
    float AxisPosition(int axis, const Rect& view, const Rect& contentRect) const;
    void SetAxisPosition(int axis, float position);
    void NotifyIfMoved(const Vector2& before);

    bool dragging_ = false;
    Vector2 dragStartPointer_{0.0f};
    Vector3 dragStartContent_{0.0f};
};

}  // namespace engine
