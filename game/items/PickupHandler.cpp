/*
 * Queries a sphere each physics step, picks up what it finds there, and then reports it. A
 * pickable's own OnPickup therefore fires before OnItemPicked.
 */
#include "game/items/PickupHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"

const engine::TypeInfo& PickupHandler::typeInfo =
    engine::Reflect<PickupHandler>("PickupHandler")
        .Base<engine::Component>()
        .Field("detectionRadius", &PickupHandler::detectionRadius)
        .Field("layer", &PickupHandler::layer)
        .Hook("OnItemPicked", &PickupHandler::OnItemPicked);

void PickupHandler::FixedUpdate() {
    // Pickables lying in the level are usually triggers, so those count too.
    const int found = engine::Physics::OverlapSphere(GetTransform()->Position(), detectionRadius,
                                                     detectedObjs.data(), kMaxPerStep, layer, true);
    // Only the first `found` slots belong to this query; later ones may hold colliders from
    // earlier steps.
    for (int i = 0; i < found; ++i) {
        engine::GameObject* object = detectedObjs[static_cast<std::size_t>(i)]->GetGameObject();
        Pickable* pickable = object != nullptr ? object->GetComponent<Pickable>() : nullptr;
        // An object with two colliders can appear twice in one step; the second time IsPicked is
        // true and it is skipped.
        if (pickable == nullptr || pickable->IsPicked()) continue;
        pickable->Pickup();
        OnItemPicked.Invoke(pickable);
    }
}
