#include "ui/visibility/UIElementsGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/routines/CompactCouroutines.h"

#include <algorithm>

const engine::TypeInfo& UIElementsGroup::typeInfo = engine::Reflect<UIElementsGroup>("UIElementsGroup")
                                                        .Base<ZUIElementBase>()
                                                        .Field("elements", &UIElementsGroup::elements);

UIElementsGroup::UIElementsGroup(const UIElementsGroup& other)
    : ZUIElementBase(other), elements(other.elements) {}

void UIElementsGroup::Start() {
    if (requestCount == 0) Visible = !AllElementsAre(false);
}

void UIElementsGroup::ChangeVisibility(bool visible) {
    // The group's own flag may lag behind elements changed one by one: only a request that
    // changes nothing at all is ignored.
    if (visible == Visible && AllElementsAre(visible)) return;
    StopRoutine(visibilityEnum);
    visibilityEnum.Reset();
    const std::uint32_t request = ++requestCount;
    Visible = visible;
    (visible ? OnShowStarted : OnHideStarted).Invoke();
    if (request != requestCount) return;  // a listener asked for something else meanwhile

    for (const engine::Ref<ZUIElementBase>& element : elements) {
        if (element && element.Get() != this) element->ChangeVisibility(visible);
    }
    if (request != requestCount) return;
    engine::GameObject* object = GetGameObject();
    if (object == nullptr || !object->ActiveInHierarchy()) {
        Finish(visible);
        return;
    }
    // The same progress loop as the elements', so the group ends in the frame its longest one does.
    const float longest = visible ? GetAllShowingTime() : GetAllHidingTime();
    visibilityEnum = ZUtilities::CompactCouroutines::StartCompactCoroutine(
        *this, 0.0f, longest, [](float) {}, nullptr, [this, visible] { Finish(visible); });
}

void UIElementsGroup::ChangeVisibilityImmediate(bool visible) {
    StopRoutine(visibilityEnum);
    visibilityEnum.Reset();
    ++requestCount;
    Visible = visible;
    for (const engine::Ref<ZUIElementBase>& element : elements) {
        if (element && element.Get() != this) element->ChangeVisibilityImmediate(visible);
    }
}

float UIElementsGroup::GetAllShowingTime() const {
    float longest = 0.0f;
    for (const engine::Ref<ZUIElementBase>& element : elements) {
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
    return std::all_of(elements.begin(), elements.end(),
                       [visible](const engine::Ref<ZUIElementBase>& element) {
                           return !element || element->Visible == visible;
                       });
}

void UIElementsGroup::Finish(bool visible) {
    visibilityEnum.Reset();
    (visible ? OnShown : OnHidden).Invoke();
}
