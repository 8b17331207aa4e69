#pragma once

#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "ui/visibility/VisibilityTrack.h"

// How a UI element shows or hides: its fade, scale and slide channels, each timed on its own from
// the request. The hidden end of each channel is the same for showing (where it starts) and hiding
// (where it ends): alpha 0, the shown scale times `hiddenScale`, the shown anchored position plus
// `slideOffset`.
class VisibilityAnimation {
public:
    static const engine::TypeInfo& typeInfo;

    VisibilityTrack fade{.enabled = true};
    VisibilityTrack scale;
    VisibilityTrack slide;
    // Per axis, a factor of the shown scale.
    engine::Vector3 hiddenScale{0.5f};
    // Canvas units from the shown anchored position.
    engine::Vector2 slideOffset{0.0f, -200.0f};

    // Seconds from the request to the end of the last channel, delays included.
    float TotalTime() const;
};
