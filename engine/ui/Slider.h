#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between a minimum and a maximum, shown as a fill and a handle, and set by pressing or
// dragging along it while interactable. The value is always kept inside the range (and whole with
// `wholeNumbers`); the fill's and the handle's anchors follow it.
class Slider : public Selectable {
public:
    static const TypeInfo& typeInfo;

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // --- settings ---

    // Stretched from the start of the track up to the value (its anchors are set along the axis).
    Ref<RectTransform> fillRect;
    // Anchored at the value along the axis.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    // --- hooks ---

    // The new value, after every change that SetValue and the pointer make.
    Event<float> OnValueChanged;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    bool WholeNumbers() const { return wholeNumbers; }
    // The range is re-applied to the value at once (which notifies if the value moves).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool on);

    float Value() const { return value; }
    // Kept inside the range; notifies when the value changes. Not-a-number is refused with an error.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // 0 at the minimum, 1 at the maximum; 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool TakesDrag() const override { return true; }
    void PointerDown(const PointerEvent& event) override;
    void PointerDrag(const PointerEvent& event) override;

    void OnEnable() override;

private:
    float Clamp(float v) const;
    void Set(float newValue, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vector2& screenPoint);
    int Axis() const;
    bool Reversed() const;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
};

}  // namespace engine
