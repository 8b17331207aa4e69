/*
 * Keeps a list of the colliders standing in a trigger volume and turns their comings and goings,
 * together with an on/off switch, into scale and colour animations. Trigger callbacks update the
 * list and pick a look through AnimateStandingArea, while Activate and Deactivate drive the
 * marking and the floating display directly. Both paths end in StartScale, StartColor or StartHud,
 * which stop the routine in their own handle before starting another, so one value never has two
 * of these animations writing to it. The routines ease from the present value to the end value by
 * game time, and on an object that cannot run them the end value is set directly.
 */
#include "game/items/InteractableArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/easing/MotionEquations.h"

#include <algorithm>
#include <optional>

using ZUtilities::EasingEquationsParameters;
using ZUtilities::EasingType;
using ZUtilities::MotionType;

namespace {

// Seconds HideStandingArea takes; it has its own duration but shares the exit easing.
constexpr float kHideDuration = 0.35f;

// The eased progress of an animation that began at `startTime`, or none once it is over. Not
// clamped: an elastic or back easing carries the value past its end and back.
std::optional<float> EasedProgress(float startTime, float duration, const EasingType& easing) {
    // With a start at 10 s and a duration of 0.75 s, a call at 10.3 s eases the ratio 0.4, and a
    // call at 10.75 s or later returns none. A duration of zero is over on the first call, so the
    // division below never sees zero.
    const float now = engine::Time::GameTime();
    if (now >= startTime + duration) return std::nullopt;
    return ZUtilities::MotionEquations::GetEaseFloat((now - startTime) / duration, easing);
}

}  // namespace

// Settings, hooks and operations are registered here; running state such as isActive and the
// collider list is not. The names are plain strings, so renaming a member in C++ does not change
// the name it is registered under.
const engine::TypeInfo& InteractableArea::typeInfo =
    engine::Reflect<InteractableArea>("InteractableArea")
        .Base<engine::Component>()
        .Field("layerMask", &InteractableArea::layerMask)
        .Field("standingArea", &InteractableArea::standingArea)
        .Field("standingAreaSRs", &InteractableArea::standingAreaSRs)
        .Field("normalColor", &InteractableArea::normalColor)
        .Field("insideColor", &InteractableArea::insideColor)
        .Field("hud", &InteractableArea::hud)
        .Field("enterAnimationDuration", &InteractableArea::enterAnimationDuration)
        .Field("enterAnimationEasingType", &InteractableArea::enterAnimationEasingType)
        .Field("enterAnimationScale", &InteractableArea::enterAnimationScale)
        .Field("exitAnimationDuration", &InteractableArea::exitAnimationDuration)
        .Field("exitAnimationEasingType", &InteractableArea::exitAnimationEasingType)
        .Hook("OnAreaEntered", &InteractableArea::OnAreaEntered)
        .Hook("OnAreaLeft", &InteractableArea::OnAreaLeft)
        .Hook("UpdateVisuals", &InteractableArea::UpdateVisuals)
        .Hook("UpdateVisualIndicators", &InteractableArea::UpdateVisualIndicators)
        .Hook("RevertVisualIndicators", &InteractableArea::RevertVisualIndicators)
        .Operation("Activate", &InteractableArea::Activate)
        .Operation("Deactivate", &InteractableArea::Deactivate)
        .Operation("ChangeNormalColor", &InteractableArea::ChangeNormalColor)
        .Operation("ChangeInsideColor", &InteractableArea::ChangeInsideColor)
        .Operation("HideStandingArea", &InteractableArea::HideStandingArea);

// The elastic ease-out swings past its target before it settles, so on entering the marking is
// briefly larger than enterAnimationScale.
InteractableArea::InteractableArea()
    : enterAnimationEasingType(
          MotionType::EaseOutElastic,
          EasingEquationsParameters(EasingEquationsParameters::EaseInOutElasticParameters(0.4f))),
      exitAnimationEasingType(MotionType::EaseIn,
                              EasingEquationsParameters(EasingEquationsParameters::EaseInOutParameters(2))) {}

void InteractableArea::Start() {
    // Must run before anything scales the display: Activate brings the display back to the value
    // stored here, so a shrunken scale read now would become its normal one.
    if (hud) hudNormalScale = hud->LocalScale();
}

bool InteractableArea::Counts(const engine::Collider& other) const {
    const engine::GameObject* object = other.GetGameObject();
    if (object == nullptr) return false;
    // The remainder keeps the shift within the 32 bits of the mask, since shifting by 32 or more
    // is undefined. Layer 3 gives the bit 1 << 3 = 8, which the default mask of 8 lets through.
    const unsigned bit = static_cast<unsigned>(object->Layer()) % 32u;
    return (layerMask & (1u << bit)) != 0;
}

bool InteractableArea::HasCollidersInside() const {
    // A collider destroyed inside never leaves; it no longer counts.
    return std::any_of(collidersInside.begin(), collidersInside.end(),
                       [](const engine::Ref<engine::Collider>& c) { return static_cast<bool>(c); });
}

void InteractableArea::OnTriggerEnter(engine::Collider& other) {
    if (!Counts(other)) return;
    // Listeners are called before the collider is noted, so a handler that asks HasCollidersInside
    // does not yet see the newcomer. A handler may also switch the area off, which is why isActive
    // is read again for the animation below.
    if (isActive) OnAreaEntered.Invoke(other.GetGameObject());
    std::erase_if(collidersInside, [](const engine::Ref<engine::Collider>& c) { return !c; });
    // A collider already noted is neither stored twice nor animated again. One entry per collider
    // is what lets OnTriggerExit forget it with a single erase.
    if (std::find(collidersInside.begin(), collidersInside.end(), engine::Ref<engine::Collider>(&other)) !=
        collidersInside.end())
        return;
    collidersInside.emplace_back(&other);
    // A switched-off area shows who stands in it by colour only.
    AnimateStandingArea(true, isActive, true);
}

void InteractableArea::OnTriggerExit(engine::Collider& other) {
    if (!Counts(other)) return;
    // Here too listeners come first: during this call the leaving collider is still in the list
    // and counts as inside.
    if (isActive) OnAreaLeft.Invoke(other.GetGameObject());
    const auto inside =
        std::find(collidersInside.begin(), collidersInside.end(), engine::Ref<engine::Collider>(&other));
    // A collider that was never noted changes neither the list nor the look.
    if (inside == collidersInside.end()) return;
    collidersInside.erase(inside);
    // The outside look, even when others are still inside: one leaving is enough.
    if (isActive) AnimateStandingArea(false, true, true);
}

void InteractableArea::AnimateStandingArea(bool inside, bool animateScale, bool animateColor) {
    const float duration = inside ? enterAnimationDuration : exitAnimationDuration;
    const EasingType& easing = inside ? enterAnimationEasingType : exitAnimationEasingType;
    // The outside look is always a scale of 1, whatever scale the marking had before; only the
    // inside scale is a setting.
    if (animateScale) StartScale(duration, inside ? enterAnimationScale : engine::Vector3(1.0f), easing);
    if (animateColor) StartColor(duration, inside ? insideColor : normalColor, easing);
}

void InteractableArea::Activate(bool immediate) {
    // Leaving early when already on keeps a repeated call from restarting the animations.
    if (isActive) return;
    if (immediate) {
        StopScaling();
        if (standingArea) standingArea->SetLocalScale(engine::Vector3(1.0f));
        if (hud) hud->SetLocalScale(hudNormalScale);
    } else {
        StartScale(enterAnimationDuration, engine::Vector3(1.0f), enterAnimationEasingType);
        // Colliders are noted while the area is off too, so somebody who walked in meanwhile gets
        // the inside colour as the area comes back.
        StartColor(enterAnimationDuration, HasCollidersInside() ? insideColor : normalColor,
                   enterAnimationEasingType);
        StartHud(enterAnimationDuration, hudNormalScale, enterAnimationEasingType);
    }
    isActive = true;
}

void InteractableArea::Deactivate(bool immediate) {
    if (!isActive) return;
    if (immediate) {
        StopScaling();
        // Scale zero hides the marking while its object stays active, so routines and trigger
        // callbacks are not cut off by the switch.
        if (standingArea) standingArea->SetLocalScale(engine::Vector3(0.0f));
        if (hud) hud->SetLocalScale(engine::Vector3(0.0f));
    } else {
        // The colour goes on to wherever it was heading.
        StartScale(exitAnimationDuration, engine::Vector3(0.0f), exitAnimationEasingType);
        StartHud(exitAnimationDuration, engine::Vector3(0.0f), exitAnimationEasingType);
    }
    isActive = false;
}

void InteractableArea::StopScaling() {
    // A scale still animating would undo the switch a moment later.
    StopRoutine(animatingStandingAreaScale);
    StopRoutine(animatingHud);
    // The handles are emptied so that they no longer refer to routines that have been stopped.
    animatingStandingAreaScale = {};
    animatingHud = {};
}

void InteractableArea::ChangeNormalColor(const engine::Color& color) {
    normalColor = color;
    // When the area is off or occupied the colour is only stored, and later animations towards the
    // outside look pick it up. The scale is animated along with it, towards 1.
    if (isActive && !HasCollidersInside()) AnimateStandingArea(false, true, true);
}

void InteractableArea::ChangeInsideColor(const engine::Color& color) {
    insideColor = color;
    if (isActive && HasCollidersInside()) AnimateStandingArea(true, true, true);
}

void InteractableArea::HideStandingArea() {
    // Neither isActive nor the display is touched, so the next collider to enter an area that is
    // on makes the marking grow back.
    StartScale(kHideDuration, engine::Vector3(0.0f), exitAnimationEasingType);
}

bool InteractableArea::CanAnimate() const {
    const engine::GameObject* object = GetGameObject();
    return object != nullptr && object->ActiveInHierarchy();
}

void InteractableArea::StartScale(float duration, const engine::Vector3& end, const EasingType& easing) {
    // Two routines writing the same scale would fight each other frame by frame. The new one
    // starts from the scale the old one reached, so somebody leaving while the marking is at 1.06
    // sees it shrink from 1.06 to 1 without a jump.
    StopRoutine(animatingStandingAreaScale);
    animatingStandingAreaScale = {};
    if (!CanAnimate()) {
        if (standingArea) standingArea->SetLocalScale(end);
        return;
    }
    animatingStandingAreaScale = StartRoutine(AnimatingScale(standingArea, duration, end, easing));
}

void InteractableArea::StartColor(float duration, const engine::Color& end, const EasingType& easing) {
    // Colour has a handle of its own, so StopScaling can end the scales while a colour change runs
    // on.
    StopRoutine(animatingStandingAreaColor);
    animatingStandingAreaColor = {};
    if (!CanAnimate()) {
        ApplyColor(end);
        return;
    }
    animatingStandingAreaColor = StartRoutine(AnimatingStandingAreaColor(duration, end, easing));
}

void InteractableArea::StartHud(float duration, const engine::Vector3& end, const EasingType& easing) {
    StopRoutine(animatingHud);
    animatingHud = {};
    if (!CanAnimate()) {
        if (hud) hud->SetLocalScale(end);
        return;
    }
    // A missing display needs no check here, because AnimatingScale ends at once on an empty
    // reference.
    animatingHud = StartRoutine(AnimatingScale(hud, duration, end, easing));
}

void InteractableArea::ApplyColor(const engine::Color& color) {
    for (const engine::Ref<engine::SpriteRenderer>& renderer : standingAreaSRs) {
        if (renderer) renderer->color = color;
    }
}

// The arguments are taken by value because the routine lives on across frames, long after the
// caller's temporaries, such as the end vector, are gone.
engine::Routine InteractableArea::AnimatingScale(engine::Ref<engine::Transform> scaled, float duration,
                                                 engine::Vector3 end, EasingType easing) {
    if (!scaled) co_return;
    const float startTime = engine::Time::GameTime();
    const engine::Vector3 start = scaled->LocalScale();
    // The target is fetched anew each frame, so the routine simply ends if the object is destroyed
    // during the animation.
    while (engine::Transform* target = scaled.Get()) {
        const std::optional<float> e = EasedProgress(startTime, duration, easing);
        if (!e) {
            // Sets the exact end, as the last eased step usually falls short of it or beyond it.
            target->SetLocalScale(end);
            co_return;
        }
        // From 1 to 1.1, a progress of 0.5 gives 1.05, and an elastic overshoot of 1.2 gives 1.12.
        target->SetLocalScale(start + *e * (end - start));
        co_await engine::NextFrame{};
    }
}

engine::Routine InteractableArea::AnimatingStandingAreaColor(float duration, engine::Color end,
                                                             EasingType easing) {
    // The first live marking says where the colour starts; without one there is nothing to colour.
    const auto first =
        std::find_if(standingAreaSRs.begin(), standingAreaSRs.end(),
                     [](const engine::Ref<engine::SpriteRenderer>& r) { return static_cast<bool>(r); });
    if (first == standingAreaSRs.end()) co_return;
    const float startTime = engine::Time::GameTime();
    // Read once and used for every marking, so markings that differed in colour are alike from the
    // first step on.
    const engine::Color start = (*first)->color;
    while (true) {
        const std::optional<float> e = EasedProgress(startTime, duration, easing);
        if (!e) {
            ApplyColor(end);
            co_return;
        }
        // With green going from 1.0 to 0.92, a progress of 0.5 gives 0.96.
        ApplyColor(start + (end - start) * *e);
        co_await engine::NextFrame{};
    }
}

