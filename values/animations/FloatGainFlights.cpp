/*
 * Turns hidden changes of the watched values into something the player sees. The watch runs while
 * the component is enabled and calls OnValueChanged, which sends a rise back through the value as
 * an animation request and a fall straight to its main display.
 */
#include "values/animations/FloatGainFlights.h"

#include "engine/reflect/Reflect.h"
#include "values/FloatUnitTrailAnimationData.h"
#include "values/displays/ScriptableFloatUIBase.h"

#include <memory>
#include <utility>

const engine::TypeInfo& FloatGainFlights::typeInfo =
    engine::Reflect<FloatGainFlights>("FloatGainFlights")
        .Base<engine::Component>()
        .Field("values", &FloatGainFlights::values)
        .Field("pointOfInterest", &FloatGainFlights::pointOfInterest)
        .Field("delay", &FloatGainFlights::delay)
        .Field("fallCountDuration", &FloatGainFlights::fallCountDuration);

void FloatGainFlights::OnEnable() {
    watch_.Start(values, this, [this](ScriptableFloat& value, float change, bool hidden) {
        OnValueChanged(value, change, hidden);
    });
}

void FloatGainFlights::OnDisable() { watch_.Stop(); }

void FloatGainFlights::SetValues(std::vector<engine::Ref<ScriptableFloat>> newValues) {
    const bool watching = IsActiveAndEnabled();
    // The watch copies its targets when started, so it is stopped and started around the swap.
    if (watching) OnDisable();
    values = std::move(newValues);
    if (watching) OnEnable();
}

void FloatGainFlights::OnValueChanged(ScriptableFloat& value, float change, bool hidden) {
    if (!hidden) return;
    if (change > 0.0f) {
        value.Animate(std::make_shared<FloatUnitTrailAnimationData>(
            delay, change, pointOfInterest.Get(), engine::Callback<>{}, engine::Callback<>{}));
    } else if (ScriptableFloatUIBase* display = value.GetMainVisual()) {
        display->AnimateToCurrentValue(fallCountDuration);
    }
}
