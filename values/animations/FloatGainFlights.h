#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "values/FloatChangeWatch.h"
#include "values/ScriptableFloat.h"

#include <vector>

// Reveals the hidden changes of values: a hidden rise (a carried crumb credited to the swarm)
// asks for a flight of the value's icons from `pointOfInterest` to its main display, which
// counts up when they land; a hidden fall is counted down on the display. Visible changes are
// the displays' own business.
class FloatGainFlights : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    std::vector<engine::Ref<ScriptableFloat>> values;
    // Where gains fly from (a rectangle kept over the leader, say); none: the animator's canvas.
    engine::Ref<engine::RectTransform> pointOfInterest;
    // Seconds before the icons start.
    float delay = 0.0f;
    // Seconds a hidden fall takes to count down on the display.
    float fallCountDuration = 0.5f;

    void OnEnable() override;
    void OnDisable() override;

    // Watches `newValues` from now on instead.
    void SetValues(std::vector<engine::Ref<ScriptableFloat>> newValues);

private:
    void OnValueChanged(ScriptableFloat& value, float change, bool hidden);

    FloatChangeWatch watch_;
};
