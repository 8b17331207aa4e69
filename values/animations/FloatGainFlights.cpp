#include "values/animations/FloatGainFlights.h"

#include "engine/reflect/Reflect.h"
#include "values/FloatUnitTrailAnimationData.h"
#include "values/displays/ScriptableFloatUIBase.h"

#include <memory>

const engine::TypeInfo& FloatGainFlights::typeInfo =
    engine::Reflect<FloatGainFlights>("FloatGainFlights")
        .Base<engine::Component>()
        .Field("values", &FloatGainFlights::values)
        .Field("pointOfInterest", &FloatGainFlights::pointOfInterest)
        .Field("delay", &FloatGainFlights::delay)
        .Field("fallCountDuration", &FloatGainFlights::fallCountDuration);

void FloatGainFlights::OnEnable() {
    for (const engine::Ref<ScriptableFloat>& value : values) {
        if (!value) continue;
        value->OnChange.AddListener(this, &FloatGainFlights::OnValueChanged);
        watched_.push_back(Watched{value, value->GetValue()});
    }
}

void FloatGainFlights::OnDisable() {
    for (const Watched& entry : watched_) {
        if (entry.value) entry.value->OnChange.RemoveListener(this, &FloatGainFlights::OnValueChanged);
    }
    watched_.clear();
}

void FloatGainFlights::OnValueChanged(bool hidden) {
    // The hook carries no value: every watched value is looked at, and only those that moved act.
    for (Watched& entry : watched_) {
        ScriptableFloat* value = entry.value.Get();
        if (value == nullptr) continue;
        const float now = value->GetValue();
        const float change = now - entry.known;
        entry.known = now;
        if (!hidden || change == 0.0f) continue;
        if (change > 0.0f) {
            value->Animate(std::make_shared<FloatUnitTrailAnimationData>(
                delay, change, pointOfInterest.Get(), engine::Callback<>{}, engine::Callback<>{}));
        } else if (ScriptableFloatUIBase* display = value->GetMainVisual()) {
            display->AnimateToCurrentValue(fallCountDuration);
        }
    }
}
