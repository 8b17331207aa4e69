/*
 * Converts between where the content rectangle stands on screen and a position from 0 to 1 per
 * axis, and moves the content for setters and drags. Nothing stores the position: it is measured
 * anew from the two screen rectangles, so moves made elsewhere show up too. Setters and drags
 * measure before and after their work and hand the difference to NotifyIfMoved, which raises at
 * most one event for the whole change. A drag runs from PointerBeginDrag, which records the
 * starting points, to PointerEndDrag or OnDisable.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>

namespace engine {

namespace {

const TypeInfo& movementTypeType = ReflectEnum<ScrollRect::MovementType>("ScrollMovementType")
                                       .Value("Unrestricted", ScrollRect::MovementType::Unrestricted)
                                       .Value("Clamped", ScrollRect::MovementType::Clamped);

}  // namespace

const TypeInfo& ScrollRect::typeInfo =
    Reflect<ScrollRect>("ScrollRect")
        .Base<Component>()
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Hook("OnBeginDrag", &ScrollRect::OnBeginDrag)
        .Hook("OnEndDrag", &ScrollRect::OnEndDrag)
        .Hook("OnValueChanged", &ScrollRect::OnValueChanged)
        .Operation("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Operation("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);

// Without a viewport, View falls back on the rectangle of this object, so one has to exist.
void ScrollRect::Awake() { RectTransform::Require(*GetGameObject()); }

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetGameObject() ? GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

float ScrollRect::AxisPosition(int axis, const Rect& view, const Rect& contentRect) const {
    const float hidden = contentRect.Size()[axis] - view.Size()[axis];
    // Written as a negated test so that a NaN size also counts as nothing to scroll, and the
    // division below never sees zero.
    if (!(hidden > 0.0f)) return 0.0f;
    // With the view from 100 to 300 and the content from 0 to 500, 300 pixels are hidden and the
    // position is (100 - 0) / 300, about 0.33.
    return (view.Min()[axis] - contentRect.Min()[axis]) / hidden;
}

Vector2 ScrollRect::NormalizedPosition() {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (view == nullptr || c == nullptr) return Vector2(0.0f);
    const Rect v = view->ScreenRect();
    const Rect r = c->ScreenRect();
    return Vector2(AxisPosition(0, v, r), AxisPosition(1, v, r));
}

void ScrollRect::SetAxisPosition(int axis, float position) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (view == nullptr || c == nullptr) return;
    const Rect v = view->ScreenRect();
    const Rect r = c->ScreenRect();
    const float hidden = r.Size()[axis] - v.Size()[axis];
    if (!(hidden > 0.0f)) return;
    if (movementType == MovementType::Clamped) position = std::clamp(position, 0.0f, 1.0f);
    // The inverse of AxisPosition. With the view from 100 to 300 and content 500 long, position 1
    // wants the content's minimum at 100 - 300 = -200, which puts its far end at 300, on the
    // view's edge.
    const float wantedMin = v.Min()[axis] - position * hidden;
    Vector3 p = c->Position();
    // Shifts the pivot by the distance the minimum edge has to travel, so the content's pivot
    // setting does not matter.
    p[axis] += wantedMin - r.Min()[axis];
    c->SetPosition(p);
}

void ScrollRect::NotifyIfMoved(const Vector2& before) {
    const Vector2 after = NormalizedPosition();
    if (after != before) OnValueChanged.Invoke(after);
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    const Vector2 before = NormalizedPosition();
    SetAxisPosition(0, position.x);
    SetAxisPosition(1, position.y);
    NotifyIfMoved(before);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    const Vector2 before = NormalizedPosition();
    SetAxisPosition(0, position);
    NotifyIfMoved(before);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    const Vector2 before = NormalizedPosition();
    SetAxisPosition(1, position);
    NotifyIfMoved(before);
}

void ScrollRect::PointerBeginDrag(const PointerEvent& event) {
    RectTransform* c = content.Get();
    if (!IsActiveAndEnabled() || c == nullptr) return;
    dragging_ = true;
    // From where the press began, so the content stays under the finger from the first pixel.
    dragStartPointer_ = event.pressPosition;
    // PointerDrag adds the pointer's whole travel to this point instead of summing steps. With 50
    // pixels of room, a pointer that goes 80 and comes back to 60 leaves the content at 50, and it
    // follows again below 50.
    dragStartContent_ = c->Position();
    OnBeginDrag.Invoke();
}

void ScrollRect::PointerDrag(const PointerEvent& event) {
    RectTransform* c = content.Get();
    if (!dragging_ || c == nullptr) return;
    const Vector2 before = NormalizedPosition();
    const Vector2 moved = event.position - dragStartPointer_;
    Vector3 p = dragStartContent_;
    if (horizontal) p.x += moved.x;
    if (vertical) p.y += moved.y;
    c->SetPosition(p);
    if (movementType == MovementType::Clamped) {
        // Back inside the ends; an axis with nothing hidden goes back to where the drag began.
        const Vector2 now = NormalizedPosition();
        // Reading and writing back the same position looks idle, but the setter clamps: a content
        // dragged to 1.2 is put back at 1.
        SetAxisPosition(0, now.x);
        SetAxisPosition(1, now.y);
        RectTransform* view = View();
        const Rect v = view ? view->ScreenRect() : Rect{};
        const Rect r = c->ScreenRect();
        Vector3 q = c->Position();
        // SetAxisPosition leaves an axis with nothing hidden untouched, so the pointer's move
        // along it is undone here. The position is read again after the clamping above, which
        // keeps the corrected value of the other axis.
        for (int axis = 0; axis < 2; ++axis) {
            if (!(r.Size()[axis] > v.Size()[axis])) q[axis] = dragStartContent_[axis];
        }
        c->SetPosition(q);
    }
    NotifyIfMoved(before);
}

void ScrollRect::PointerEndDrag(const PointerEvent&) {
    if (!dragging_) return;
    // Cleared before the event, so a listener that disables this component does not make OnDisable
    // raise OnEndDrag a second time.
    dragging_ = false;
    OnEndDrag.Invoke();
}

void ScrollRect::OnDisable() {
    // A drag cut short still ends, so listeners waiting for it (page snapping) are not left hanging.
    if (!dragging_) return;
    dragging_ = false;
    OnEndDrag.Invoke();
}

}  // namespace engine
