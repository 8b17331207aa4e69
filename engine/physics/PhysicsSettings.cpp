/*
 * Loads the layer matrix from content when the component wakes.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& PhysicsSettings::typeInfo =
    Reflect<PhysicsSettings>("PhysicsSettings")
        .Base<Component>()
        .Field("ignoreLayerCollisions", &PhysicsSettings::ignoreLayerCollisions);

void PhysicsSettings::Awake() {
    // Resetting first drops earlier edits, so the listed pairs are the only ones off afterwards; a
    // second settings component waking later replaces the first one's list.
    Physics::ResetLayerCollisions();
    for (const LayerPair& pair : ignoreLayerCollisions) Physics::SetLayerCollision(pair.a, pair.b, false);
}

}  // namespace engine
