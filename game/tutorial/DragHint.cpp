/*
 * Drives a looping out-and-back motion of a UI rectangle from an unscaled clock, measured from the
 * anchored position that Awake stores as home.
 */
#include "game/tutorial/DragHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "kit/utilities/easing/MotionEquations.h"

#include <cmath>

const engine::TypeInfo& DragHint::typeInfo = engine::Reflect<DragHint>("DragHint")
                                                 .Base<engine::Component>()
                                                 .Field("offset", &DragHint::offset)
                                                 .Field("duration", &DragHint::duration)
                                                 .Field("pause", &DragHint::pause);

void DragHint::Awake() {
    if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>()) home = rect->AnchoredPosition();
}

void DragHint::Update() {
    auto* rect = GetGameObject()->GetComponent<engine::RectTransform>();
    // Returning on a duration of 0 or less also keeps the division below from dividing by zero.
    if (rect == nullptr || duration <= 0.0f) return;
    elapsed += engine::Time::UnscaledDeltaTime();
    // Out, hold, back, hold.
    const float leg = duration + pause;
    // With a duration of 0.8 and a pause of 0.3, a leg is 1.1 s and the cycle 2.2 s. At 1.0 s the
    // ratio 1.25 is capped at 1, which holds the far end; at 1.5 s the way back is half done.
    const float phase = std::fmod(elapsed, 2.0f * leg);
    const bool out = phase < leg;
    const float t = std::fmin((out ? phase : phase - leg) / duration, 1.0f);
    const float eased = ZUtilities::MotionEquations::EaseInOut(t, 2);
    rect->SetAnchoredPosition(home + offset * (out ? eased : 1.0f - eased));
}
