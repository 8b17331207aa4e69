/*
 * Carries out a pick-up and its side effects. The once-only guard sits in AttemptToPickup; calling
 * Pickup directly repeats everything.
 */
#include "game/items/Pickable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"

const engine::TypeInfo& Pickable::typeInfo =
    engine::Reflect<Pickable>("Pickable")
        .Base<engine::Component>()
        .Field("destroyBehaviourOnPickup", &Pickable::destroyBehaviourOnPickup)
        .Field("layerAfterPickup", &Pickable::layerAfterPickup)
        .Hook("OnPickup", &Pickable::OnPickup)
        .Operation("Pickup", &Pickable::Pickup)
        .Operation("AttemptToPickup", &Pickable::AttemptToPickup);

void Pickable::Pickup() {
    // Set before the hook runs, so a listener that calls AttemptToPickup gets false instead of
    // recursing.
    isPicked = true;
    engine::GameObject* object = GetGameObject();
    if (object != nullptr && layerAfterPickup >= 0) object->SetLayer(layerAfterPickup);
    OnPickup.Invoke();
    // Comes last, so listeners are told before the component's removal is requested.
    if (destroyBehaviourOnPickup && object != nullptr) object->GetRuntime()->Destroy(this);
}

bool Pickable::AttemptToPickup() {
    if (isPicked) return false;
    Pickup();
    return true;
}
