/*
 * Turns the seconds since a request into one channel's eased progress, and tells when that channel
 * ends.
 */
#include "ui/visibility/VisibilityTrack.h"

#include "engine/reflect/Reflect.h"
#include "kit/utilities/easing/MotionEquations.h"

#include <algorithm>

const engine::TypeInfo& VisibilityTrack::typeInfo = engine::Reflect<VisibilityTrack>("VisibilityTrack")
                                                        .Field("enabled", &VisibilityTrack::enabled)
                                                        .Field("delay", &VisibilityTrack::delay)
                                                        .Field("duration", &VisibilityTrack::duration)
                                                        .Field("easing", &VisibilityTrack::easing);

float VisibilityTrack::EndTime() const {
    if (!enabled) return 0.0f;
    // Negative settings count as 0, so a delay of -1 with a duration of 0.25 ends at 0.25.
    return std::max(delay, 0.0f) + std::max(duration, 0.0f);
}

float VisibilityTrack::EasedProgress(float elapsed) const {
    const float start = std::max(delay, 0.0f);
    if (elapsed < start) return 0.0f;
    // Ends on the target exactly, even for a custom curve that stops short of 1.
    if (duration <= 0.0f || elapsed >= start + duration) return 1.0f;
    // Past the checks above the duration is positive and the fraction lies from 0 to below 1:
    // delay 0.1, duration 0.4 and elapsed 0.3 give 0.5.
    return ZUtilities::MotionEquations::GetEaseFloat((elapsed - start) / duration, easing);
}
