/*
 * Filters trigger callbacks by the layer of the other collider's object, then passes that object
 * to the matching event. Enter and exit share one test, Reported, which also drops colliders
 * without an object.
 */
#include "kit/utilities/relays/TriggerCollisionDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& TriggerCollisionDetector::typeInfo =
    engine::Reflect<TriggerCollisionDetector>("TriggerCollisionDetector")
        .Base<engine::Component>()
        .Field("layerMask", &TriggerCollisionDetector::layerMask)
        .Hook("OnAreaEntered", &TriggerCollisionDetector::OnAreaEntered)
        .Hook("OnAreaLeft", &TriggerCollisionDetector::OnAreaLeft);

bool TriggerCollisionDetector::Reports(int layer) const {
    // The remainder keeps the shift below 32, as a wider one is undefined. Layer 3 tests bit 3,
    // value 8, and layer 35 wraps to the same bit.
    const unsigned bit = static_cast<unsigned>(layer) % 32u;
    return (layerMask & (1u << bit)) != 0;
}

engine::GameObject* TriggerCollisionDetector::Reported(engine::Collider& other) const {
    engine::GameObject* object = other.GetGameObject();
    if (object == nullptr || !Reports(object->Layer())) return nullptr;
    return object;
}

void TriggerCollisionDetector::OnTriggerEnter(engine::Collider& other) {
    if (engine::GameObject* object = Reported(other)) OnAreaEntered.Invoke(object);
}

void TriggerCollisionDetector::OnTriggerExit(engine::Collider& other) {
    if (engine::GameObject* object = Reported(other)) OnAreaLeft.Invoke(object);
}

}  // namespace ZUtilities
