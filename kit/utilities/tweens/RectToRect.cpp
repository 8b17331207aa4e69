/*
 * Moves a UI rectangle to a chosen slot by starting a tween toward it. Awake finds the rectangle
 * that GoToRect hands to the tween, and myTween keeps the latest one so that the next move can end
 * it.
 */
#include "kit/utilities/tweens/RectToRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/tweens/ZTweener.h"

#include <string>

namespace ZUtilities {

// The cast picks the one-argument GoToRect for binding.
const engine::TypeInfo& RectToRect::typeInfo =
    engine::Reflect<RectToRect>("RectToRect")
        .Base<engine::Component>()
        .Field("rectsPlaces", &RectToRect::rectsPlaces)
        .Field("easingType", &RectToRect::easingType)
        .Field("duration", &RectToRect::duration)
        .Operation("GoToRect", static_cast<void (RectToRect::*)(int)>(&RectToRect::GoToRect));

void RectToRect::Awake() {
    myRT = GetGameObject()->GetComponent<engine::RectTransform>();
    // With both anchors at one point the size delta equals the size.
    if (myRT) myRT->SetAnchors(engine::Vector2(0.5f), engine::Vector2(0.5f));
}

void RectToRect::GoToRect(int rectIndex) { GoToRect(rectIndex, duration); }

void RectToRect::GoToRect(int rectIndex, float customDuration) {
    if (rectIndex < 0 || static_cast<std::size_t>(rectIndex) >= rectsPlaces.size() ||
        !rectsPlaces[rectIndex]) {
        engine::Log::Error("RectToRect on '" + GetGameObject()->Name() + "': there is no slot " +
                           std::to_string(rectIndex) + " among its " + std::to_string(rectsPlaces.size()) +
                           ".");
        return;
    }
    // Two tweens would otherwise both write the same rectangle each frame.
    if (myTween) myTween->Terminate();
    myTween = ZTweeners::ZTweenAdaptRect(myRT.Get(), rectsPlaces[rectIndex].Get(), customDuration);
    // Still takes effect on the started tween, because its routine waits for the end of the frame
    // first.
    myTween->SetEasingType(easingType);
}

}  // namespace ZUtilities
