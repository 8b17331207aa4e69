/*
 * Fades, scales and slides one panel between a shown pose, remembered once at set-up, and a hidden
 * pose computed from it. A request stops the running routine, raises the started hook, picks a
 * start and an end pose, and hands a step and an end callback to a progress loop on scaled or real
 * time. Each step blends the channels through ApplyAt and writes them through Apply, and Finish
 * raises the end hook. The immediate path skips the loop and invokes none of these hooks. Both
 * paths call SetUp first, so a request made before Awake also works.
 */
#include "ui/visibility/UIElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "kit/utilities/routines/CompactCouroutines.h"

#include <algorithm>
#include <functional>

const engine::TypeInfo& UIElement::typeInfo =
    engine::Reflect<UIElement>("UIElement")
        .Base<ZUIElementBase>()
        .Field("startVisible", &UIElement::startVisible)
        .Field("deactivateWhenHidden", &UIElement::deactivateWhenHidden)
        .Field("showAnimation", &UIElement::showAnimation)
        .Field("hideAnimation", &UIElement::hideAnimation)
        .Field("useUnscaledTime", &UIElement::useUnscaledTime);

namespace {

// The compact routine's progress loop, on the real-time clock.
engine::Routine RealTimeProgress(float duration, std::function<void(float)> execute,
                                 std::function<void()> onEnd) {
    const float start = engine::Time::UnscaledTime();
    // A duration of 0.001 or less skips the loop, which also keeps the division away from zero;
    // the final step at 1 still runs before the end callback.
    while (duration > 0.001f && engine::Time::UnscaledTime() < start + duration) {
        execute((engine::Time::UnscaledTime() - start) / duration);
        co_await engine::NextFrame{};
    }
    execute(1.0f);
    onEnd();
}

}  // namespace

void UIElement::SetUp() {
    if (running_->setUp) return;
    engine::GameObject* object = GetGameObject();
    if (object == nullptr) return;
    // Set before the start state is taken below, because ChangeVisibilityImmediate calls SetUp
    // again and would otherwise recurse. With no object the flag stays false, so a later call
    // tries again.
    running_->setUp = true;
    engine::CanvasGroup* group = object->GetComponent<engine::CanvasGroup>();
    running_->canvasGroup = group != nullptr ? group : object->AddComponent<engine::CanvasGroup>();
    running_->rectTransform = object->GetComponent<engine::RectTransform>();
    // The shown pose must be read before the start state is applied, or a panel that starts hidden
    // would remember its hidden pose as the shown one.
    running_->shownScale = GetTransform()->LocalScale();
    if (running_->rectTransform) {
        running_->shownPosition = running_->rectTransform->AnchoredPosition();
    } else if (showAnimation.slide.enabled || hideAnimation.slide.enabled) {
        engine::Log::Error("UIElement on '" + object->Name() +
                           "' slides but has no RectTransform; it will not move.");
    }
    ChangeVisibilityImmediate(startVisible);
}

void UIElement::ChangeVisibility(bool visible) {
    SetUp();
    engine::GameObject* object = GetGameObject();
    if (object == nullptr || visible == Visible) return;
    StopRoutine(running_->visibilityEnum);
    running_->visibilityEnum.Reset();
    // If this request is number 5 and a listener of the started hook asks for a hide, that becomes
    // number 6 and this call gives up after the hook returns.
    const std::uint32_t request = ++running_->requestCount;
    Visible = visible;
    SetTakesTouches(visible);
    // An inactive object runs no routines: wake it before animating.
    if (visible && deactivateWhenHidden && !object->ActiveSelf()) object->SetActive(true);
    (visible ? OnShowStarted : OnHideStarted).Invoke();
    if (request != running_->requestCount) return;  // a listener asked for something else meanwhile

    const VisibilityAnimation& animation = visible ? showAnimation : hideAnimation;
    const Pose current = CurrentPose();
    // A show from rest begins at its own hidden end, which may differ from where the hide left the
    // panel. One that interrupts a hide begins at the current pose, so nothing jumps.
    const Pose from = visible && running_->hiddenAtRest ? HiddenPose(showAnimation, current) : current;
    const Pose to = visible ? ShownPose() : HiddenPose(hideAnimation, current);
    running_->hiddenAtRest = false;
    // Still inactive here means a parent is inactive, so no routine could run: take the end pose
    // and raise the end hook within this call.
    if (!object->ActiveInHierarchy()) {
        Apply(to);
        Finish(visible);
        return;
    }
    // Applies the first pose now, before the routine is started.
    ApplyAt(animation, from, to, 0.0f, visible);
    const float total = animation.TotalTime();
    // The poses are copied because they outlive this call; the animation is a member, so a
    // reference is enough. Progress 0.5 of a 0.6 second total becomes 0.3 seconds elapsed.
    const auto step = [this, &animation, from, to, total, visible](float t) {
        ApplyAt(animation, from, to, t * total, visible);
    };
    const auto end = [this, visible] { Finish(visible); };
    running_->visibilityEnum = useUnscaledTime ? StartRoutine(RealTimeProgress(total, step, end))
                                               : ZUtilities::CompactCouroutines::StartCompactCoroutine(
                                                     *this, 0.0f, total, step, nullptr, end);
}

void UIElement::ChangeVisibilityImmediate(bool visible) {
    SetUp();
    engine::GameObject* object = GetGameObject();
    if (object == nullptr) return;
    StopRoutine(running_->visibilityEnum);
    running_->visibilityEnum.Reset();
    // Makes a ChangeVisibility that is still inside its started hook give up when it resumes.
    ++running_->requestCount;
    Visible = visible;
    SetTakesTouches(visible);
    running_->hiddenAtRest = !visible;
    if (visible) {
        if (deactivateWhenHidden && !object->ActiveSelf()) object->SetActive(true);
        Apply(ShownPose());
        return;
    }
    // Built on the shown pose, not the current one, so a channel the hide leaves out does not keep
    // a half-animated value.
    Apply(HiddenPose(hideAnimation, ShownPose()));
    if (deactivateWhenHidden) object->SetActive(false);
}

UIElement::Pose UIElement::CurrentPose() const {
    Pose pose;
    if (running_->canvasGroup) pose.alpha = running_->canvasGroup->alpha;
    pose.scale = GetTransform()->LocalScale();
    pose.position =
        running_->rectTransform ? running_->rectTransform->AnchoredPosition() : running_->shownPosition;
    return pose;
}

UIElement::Pose UIElement::ShownPose() const { return {1.0f, running_->shownScale, running_->shownPosition}; }

UIElement::Pose UIElement::HiddenPose(const VisibilityAnimation& animation, const Pose& current) const {
    Pose pose = current;
    pose.alpha = 0.0f;
    // Always measured from the shown pose, so repeated hides do not add up: a shown scale of 2
    // with factor 0.5 gives 1 every time.
    if (animation.scale.enabled) pose.scale = running_->shownScale * animation.hiddenScale;
    if (animation.slide.enabled) pose.position = running_->shownPosition + animation.slideOffset;
    return pose;
}

void UIElement::Apply(const Pose& pose) {
    if (running_->canvasGroup) running_->canvasGroup->alpha = std::clamp(pose.alpha, 0.0f, 1.0f);
    // Scale and position are left alone unless animated, so layouts and tweens keep them.
    if (showAnimation.scale.enabled || hideAnimation.scale.enabled) GetTransform()->SetLocalScale(pose.scale);
    // One sliding animation is enough: a hide that slides away must be undone even by a show that
    // does not slide.
    if (running_->rectTransform && (showAnimation.slide.enabled || hideAnimation.slide.enabled))
        running_->rectTransform->SetAnchoredPosition(pose.position);
}

void UIElement::ApplyAt(const VisibilityAnimation& animation, const Pose& from, const Pose& to, float elapsed,
                        bool showing) {
    // A channel the animation leaves out takes its end value at the start of a show and at the
    // end of a hide: a showing element is visible at once, a hiding one until it is gone.
    const bool ended = elapsed >= animation.TotalTime();
    // With fade disabled in a 0.4 second hide, this gives 0 until 0.4 and then 1, so alpha drops
    // only at the end.
    const auto factor = [&](const VisibilityTrack& track) {
        if (track.enabled) return track.EasedProgress(elapsed);
        return showing || ended ? 1.0f : 0.0f;
    };
    Pose pose;
    pose.alpha = from.alpha + (to.alpha - from.alpha) * factor(animation.fade);
    pose.scale = from.scale + (to.scale - from.scale) * factor(animation.scale);
    pose.position = from.position + (to.position - from.position) * factor(animation.slide);
    Apply(pose);
}

void UIElement::SetTakesTouches(bool takes) {
    if (!running_->canvasGroup) return;
    running_->canvasGroup->blocksRaycasts = takes;
    running_->canvasGroup->interactable = takes;
}

// Rest state and deactivation come before the hook, so a listener that shows the panel again
// starts from the show's hidden end and is not deactivated afterwards.
void UIElement::Finish(bool visible) {
    running_->visibilityEnum.Reset();
    if (!visible) {
        running_->hiddenAtRest = true;
        if (deactivateWhenHidden) GetGameObject()->SetActive(false);
    }
    (visible ? OnShown : OnHidden).Invoke();
}
