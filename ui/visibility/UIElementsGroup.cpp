/*
 * Passes one show or hide request on to a list of elements and reports a single end for all of
 * them. A request cancels the previous one, raises the started hook, then listens to the end hook
 * of each element it is about to change. The end comes through Finish, from the last awaited
 * element, from a timer as long as the longest animation, or at once when neither can report. The
 * request counter ties listeners and nested calls to their request, so that a stale one changes
 * nothing.
 */
#include "ui/visibility/UIElementsGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/routines/CompactCouroutines.h"

#include <algorithm>

const engine::TypeInfo& UIElementsGroup::typeInfo = engine::Reflect<UIElementsGroup>("UIElementsGroup")
                                                        .Base<ZUIElementBase>()
                                                        .Field("elements", &UIElementsGroup::elements);

void UIElementsGroup::Start() {
    // One shown element among three makes the group visible; an empty list leaves it hidden.
    if (running_->requestCount == 0) Visible = !AllElementsAre(false);
}

void UIElementsGroup::ChangeVisibility(bool visible) {
    // The group's own flag may lag behind elements changed one by one: only a request that
    // changes nothing at all is ignored.
    if (visible == Visible && AllElementsAre(visible)) return;
    StopRoutine(running_->visibilityEnum);
    running_->visibilityEnum.Reset();
    StopWaiting();
    const std::uint32_t request = ++running_->requestCount;
    Visible = visible;
    (visible ? OnShowStarted : OnHideStarted).Invoke();
    if (request != running_->requestCount) return;  // a listener asked for something else meanwhile

    running_->dispatching = true;
    for (const engine::Ref<ZUIElementBase>& element : elements) {
        // A group listed among its own elements would call itself without end.
        if (!element || element.Get() == this) continue;
        // Listening starts before the element is asked, because an element on an inactive object
        // raises its end hook inside that call.
        if (element->Visible != visible) WaitFor(*element, visible, request);
        element->ChangeVisibility(visible);
        // A listener of this element made a newer request, which has already dealt with the whole
        // list; going on would undo it.
        if (request != running_->requestCount) break;
    }
    running_->dispatching = false;
    if (request != running_->requestCount) return;
    engine::GameObject* object = GetGameObject();
    const bool waitedForSome = !running_->waiting.empty();
    // An empty waiting list also counts as nothing left, so waitedForSome separates "all have
    // ended" from "none had to change"; the latter still goes through the timer.
    if (object == nullptr || !object->ActiveInHierarchy() || (waitedForSome && NothingLeftToWaitFor())) {
        Finish(visible);
        return;
    }
    // The same progress loop as the elements', so the group ends in the frame its longest one does
    // even when an element it waits for is taken over by a request of its own.
    const float longest = visible ? GetAllShowingTime() : GetAllHidingTime();
    running_->visibilityEnum = ZUtilities::CompactCouroutines::StartCompactCoroutine(
        *this, 0.0f, longest, [](float) {}, nullptr, [this, visible] { Finish(visible); });
}

void UIElementsGroup::ChangeVisibilityImmediate(bool visible) {
    StopRoutine(running_->visibilityEnum);
    running_->visibilityEnum.Reset();
    // Detaches from the elements before they jump, so the cancelled request can no longer end the
    // group.
    StopWaiting();
    ++running_->requestCount;
    Visible = visible;
    for (const engine::Ref<ZUIElementBase>& element : elements) {
        if (element && element.Get() != this) element->ChangeVisibilityImmediate(visible);
    }
}

float UIElementsGroup::GetAllShowingTime() const {
    float longest = 0.0f;
    for (const engine::Ref<ZUIElementBase>& element : elements) {
        // Elements run side by side, so the longest counts, not the sum: 0.25 and 0.4 seconds give
        // 0.4.
        if (element && element.Get() != this) longest = std::max(longest, element->GetAllShowingTime());
    }
    return longest;
}

float UIElementsGroup::GetAllHidingTime() const {
    float longest = 0.0f;
    for (const engine::Ref<ZUIElementBase>& element : elements) {
        if (element && element.Get() != this) longest = std::max(longest, element->GetAllHidingTime());
    }
    return longest;
}

bool UIElementsGroup::AllElementsAre(bool visible) const {
    // Empty references match either state, and an empty list matches both.
    return std::all_of(elements.begin(), elements.end(),
                       [visible](const engine::Ref<ZUIElementBase>& element) {
                           return !element || element->Visible == visible;
                       });
}

void UIElementsGroup::WaitFor(ZUIElementBase& element, bool visible, std::uint32_t request) {
    engine::Event<>& end = visible ? element.OnShown : element.OnHidden;
    // Used only to compare addresses, never dereferenced; the Ref kept in the waiting entry tells
    // whether the element still exists.
    const ZUIElementBase* watched = &element;
    const engine::ListenerToken token =
        end.AddListener(this, [this, watched, request] { ElementFinished(watched, request); });
    running_->waiting.push_back(Waiting{engine::Ref<ZUIElementBase>(&element), token});
}

void UIElementsGroup::ElementFinished(const ZUIElementBase* element, std::uint32_t request) {
    if (request != running_->requestCount) return;
    for (auto it = running_->waiting.begin(); it != running_->waiting.end(); ++it) {
        if (it->element.Get() != element) continue;
        // The request is still the current one, so Visible names the same hook WaitFor subscribed
        // to.
        if (it->element) (Visible ? it->element->OnShown : it->element->OnHidden).RemoveListener(it->token);
        running_->waiting.erase(it);
        break;
    }
    // During dispatch later elements may not have been asked yet, so the check is left to
    // ChangeVisibility after its loop.
    if (running_->dispatching || !NothingLeftToWaitFor()) return;
    // Without this the timer would run out later and raise the end hook a second time.
    StopRoutine(running_->visibilityEnum);
    Finish(Visible);
}

bool UIElementsGroup::NothingLeftToWaitFor() {
    return std::all_of(running_->waiting.begin(), running_->waiting.end(), [](const Waiting& entry) {
        const engine::GameObject* object = entry.element ? entry.element->GetGameObject() : nullptr;
        return object == nullptr || !object->ActiveInHierarchy();
    });
}

void UIElementsGroup::StopWaiting() {
    for (const Waiting& entry : running_->waiting) {
        // An entry does not record which hook holds its token, so both are asked to drop it.
        if (!entry.element) continue;
        entry.element->OnShown.RemoveListener(entry.token);
        entry.element->OnHidden.RemoveListener(entry.token);
    }
    running_->waiting.clear();
}

void UIElementsGroup::Finish(bool visible) {
    // Cleared before the hook is raised, so a request made by a listener starts with no old timer
    // or listeners.
    running_->visibilityEnum.Reset();
    StopWaiting();
    (visible ? OnShown : OnHidden).Invoke();
}
