#pragma once

#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/easing/EasingType.h"

// One animated channel of a show or hide (fade, scale or slide): when it starts after the
// request, how long it runs and how it eases.
class VisibilityTrack {
public:
    static const engine::TypeInfo& typeInfo;

    bool enabled = false;
    // Seconds from the request to the channel's start.
    float delay = 0.0f;
    float duration = 0.25f;
    ZUtilities::EasingType easing{ZUtilities::MotionType::EaseOut, ZUtilities::EasingEquationsParameters()};

    // Seconds from the request to the channel's end; 0 for a disabled channel.
    float EndTime() const;
    // Eased progress at `elapsed` seconds after the request: 0 before the delay, 1 from the end on.
    float EasedProgress(float elapsed) const;
};
