/*
 * Registers the channel settings and works out how long the whole animation lasts.
 */
#include "ui/visibility/VisibilityAnimation.h"

#include "engine/reflect/Reflect.h"

#include <algorithm>

const engine::TypeInfo& VisibilityAnimation::typeInfo =
    engine::Reflect<VisibilityAnimation>("VisibilityAnimation")
        .Field("fade", &VisibilityAnimation::fade)
        .Field("scale", &VisibilityAnimation::scale)
        .Field("slide", &VisibilityAnimation::slide)
        .Field("hiddenScale", &VisibilityAnimation::hiddenScale)
        .Field("slideOffset", &VisibilityAnimation::slideOffset);

float VisibilityAnimation::TotalTime() const {
    // A fade ending at 0.25 and a slide delayed 0.1 for 0.3 seconds give 0.4; disabled channels
    // add 0.
    return std::max({fade.EndTime(), scale.EndTime(), slide.EndTime()});
}
