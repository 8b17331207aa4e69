/*
 * Subscribes to the values' animation requests while enabled and routes each request by its
 * runtime class to one animator.
 */
#include "values/animations/FloatAnimationCoordinator.h"

#include "engine/reflect/Reflect.h"

#include <typeinfo>
#include <utility>

const engine::TypeInfo& FloatAnimationCoordinator::typeInfo =
    engine::Reflect<FloatAnimationCoordinator>("FloatAnimationCoordinator")
        .Base<engine::Component>()
        .Field("floatsToListenTo", &FloatAnimationCoordinator::floatsToListenTo)
        .Field("animators", &FloatAnimationCoordinator::animators);

void FloatAnimationCoordinator::OnEnable() {
    for (const engine::Ref<ScriptableFloat>& value : floatsToListenTo) {
        if (!value) continue;
        value->OnAnimationRequest.AddListener(this, &FloatAnimationCoordinator::OnFloatAnimationRequest);
        // Remembers what was really subscribed, so OnDisable removes exactly these listeners even
        // if the public list has been edited since.
        listened_.push_back(value);
    }
}

void FloatAnimationCoordinator::OnDisable() {
    for (const engine::Ref<ScriptableFloat>& value : listened_) {
        if (value)
            value->OnAnimationRequest.RemoveListener(this,
                                                     &FloatAnimationCoordinator::OnFloatAnimationRequest);
    }
    listened_.clear();
}

void FloatAnimationCoordinator::SetFloatsToListenTo(std::vector<engine::Ref<ScriptableFloat>> values) {
    const bool listening = IsActiveAndEnabled();
    // The old listeners go before the list is replaced and the new ones come after; a disabled
    // component just keeps the list for its next OnEnable.
    if (listening) OnDisable();
    floatsToListenTo = std::move(values);
    if (listening) OnEnable();
}

void FloatAnimationCoordinator::OnFloatAnimationRequest(const std::shared_ptr<FloatAnimationData>& data) {
    if (!data) return;
    const FloatAnimationData& request = *data;
    // Applied to a reference, typeid gives the object's dynamic class. A class derived from the
    // one an animator names does not match, and a request without a match is dropped.
    const std::type_info& kind = typeid(request);
    for (const engine::Ref<FloatAnimator>& animator : animators) {
        if (animator && animator->GetDataType() == kind) {
            animator->CoordinateAnimation(data);
            return;
        }
    }
}
