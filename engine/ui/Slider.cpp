/*
 * Holds a number within limits and shows it by moving the anchors of a fill and a handle. Every
 * change, whether from a setter, a new limit or the pointer, ends in Set, which clamps the value,
 * redraws and then notifies. Pointer input is turned into a fraction of the track and goes the
 * same way through SetNormalizedValue. The direction matters only for the picture and the pointer;
 * the stored value knows nothing of it.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const TypeInfo& directionType = ReflectEnum<Slider::Direction>("SliderDirection")
                                    .Value("LeftToRight", Slider::Direction::LeftToRight)
                                    .Value("RightToLeft", Slider::Direction::RightToLeft)
                                    .Value("BottomToTop", Slider::Direction::BottomToTop)
                                    .Value("TopToBottom", Slider::Direction::TopToBottom);

}  // namespace

const TypeInfo& Slider::typeInfo = Reflect<Slider>("Slider")
                                       .Base<Selectable>()
                                       .Field("fillRect", &Slider::fillRect)
                                       .Field("handleRect", &Slider::handleRect)
                                       .Field("direction", &Slider::direction)
                                       .Field("minValue", &Slider::minValue)
                                       .Field("maxValue", &Slider::maxValue)
                                       .Field("wholeNumbers", &Slider::wholeNumbers)
                                       .Field("value", &Slider::value)
                                       .Hook("OnValueChanged", &Slider::OnValueChanged)
                                       .Operation("SetValue", &Slider::SetValue)
                                       .Operation("SetNormalizedValue", &Slider::SetNormalizedValue);

void Slider::SetMinValue(float v) {
    minValue = v;
    // Applies the current value again under the new limit: raising the minimum from 0 to 5 turns a
    // value of 3 into 5 and notifies.
    Set(value, true);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    Set(value, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers = on;
    Set(value, true);
}

void Slider::SetValue(float newValue) { Set(newValue, true); }

void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

float Slider::NormalizedValue() const {
    // An empty range would divide zero by zero.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) return Set(normalized, true);
    // From 10 to 20, 0.25 gives 12.5, which Set rounds to 13 when only whole numbers are allowed.
    // Fractions outside 0 to 1 are cut at the limits there.
    Set(minValue + (maxValue - minValue) * normalized, true);
}

float Slider::Clamp(float v) const {
    // std::clamp requires its lower bound not to exceed the upper one, so the limits are sorted
    // first. A range from 10 down to 0 therefore works, and 7 in it has the normalised value 0.3.
    float out = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) out = std::round(out);
    return out;
}

void Slider::Set(float newValue, bool notify) {
    // NaN would pass through std::clamp unchanged and differ from every value, itself included, so
    // it is refused before it can be stored.
    if (std::isnan(newValue)) {
        const std::string owner = GetGameObject() ? GetGameObject()->Name() : std::string("?");
        Log::Error("Slider on '" + owner + "': the value must be a number; it stays " +
                   std::to_string(value) + ".");
        return;
    }
    const float clamped = Clamp(newValue);
    const bool changed = clamped != value;
    value = clamped;
    // Runs even when the value stays the same, because a limit may have changed: at value 5,
    // moving the maximum from 10 to 20 shrinks the fill from a half to a quarter without an event.
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Invoke(value);
}

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

// At 0.3 the fill spans 0 to 0.3 of its parent along the axis, or 0.7 to 1 when reversed. The
// handle gets both anchors at the one point, 0.3 or 0.7. Across the axis both stretch over the
// whole parent.
void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo(0.0f), hi(1.0f);
        if (Reversed())
            lo[axis] = 1.0f - n;
        else
            hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
    // Asked on each drag step as well, so a control locked during a drag stops following the
    // pointer.
    if (!IsInteractable()) return;
    // The track is what the fill (or the handle) stretches over: its parent, else the slider.
    RectTransform* track = nullptr;
    if (RectTransform* fill = fillRect.Get()) track = fill->ParentRect();
    if (track == nullptr && handleRect.Get() != nullptr) track = handleRect->ParentRect();
    if (track == nullptr && GetGameObject() != nullptr)
        track = GetGameObject()->GetComponent<RectTransform>();
    if (track == nullptr) return;
    const int axis = Axis();
    const Rect r = track->LocalRect();
    const float length = r.Size()[axis];
    if (!(length > 0.0f)) return;
    // Both terms are relative to the track's pivot. On a track 200 long with a centred pivot the
    // minimum is -100, so a point at 50 lies at 150 / 200 = 0.75, which a reversed slider takes as
    // 0.25.
    const float along = (track->ScreenToLocal(screenPoint)[axis] - r.Min()[axis]) / length;
    const float n = std::clamp(along, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::PointerDown(const PointerEvent& event) {
    // The base registers the press first, so listeners of the value change already find the
    // control pressed.
    Selectable::PointerDown(event);
    SetFromPointer(event.position);
}

void Slider::PointerDrag(const PointerEvent& event) { SetFromPointer(event.position); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the value within its limits and places fill and handle without telling listeners,
    // since nobody has moved the slider.
    Set(value, false);
}

}  // namespace engine
