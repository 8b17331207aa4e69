/*
 * Recomputes one value's cap whenever another value changes. OnEnable only subscribes; the cap is
 * set when a notification arrives, from what CurrentCap returns at that moment.
 */
#include "values/links/CapControllerLink.h"

#include "engine/reflect/Reflect.h"

const engine::TypeInfo& CapControllerLink::typeInfo =
    engine::Reflect<CapControllerLink>("CapControllerLink")
        .Base<engine::Asset>()
        .Field("controlledFloat", &CapControllerLink::controlledFloat)
        .Field("controllerFloat", &CapControllerLink::controllerFloat)
        .Field("capIncreasePerUnit", &CapControllerLink::capIncreasePerUnit);

void CapControllerLink::OnEnable() {
    if (!controllerFloat) return;
    controllerFloat->OnChange.AddListener(this, &CapControllerLink::OnControllerValueChange);
    listened_ = controllerFloat;
}

void CapControllerLink::OnDisable() {
    if (listened_) listened_->OnChange.RemoveListener(this, &CapControllerLink::OnControllerValueChange);
    listened_ = nullptr;
}

float CapControllerLink::CurrentCap() const {
    if (!controlledFloat || !controllerFloat) return 0.0f;
    // A start cap of 10, a controller at 3 and 2 per unit give 16. Building on the start cap, not
    // the present one, keeps repeated notifications from piling up.
    return controlledFloat->GetStartCapValue() +
           controllerFloat->GetValue() * static_cast<float>(capIncreasePerUnit);
}

// The flag is ignored, so hidden changes move the cap too.
void CapControllerLink::OnControllerValueChange(bool /*hidden*/) {
    if (controlledFloat) controlledFloat->SetCapValue(CurrentCap());
}
