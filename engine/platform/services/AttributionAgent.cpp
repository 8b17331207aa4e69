/*
 * Detaches its object from any parent on waking, then has the runtime keep it across scene loads.
 */
#include "engine/platform/services/AttributionAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

void AttributionAgent::Awake() {
    GetTransform()->SetParent(nullptr);
    GetGameObject()->GetRuntime()->KeepAcrossLoads(GetGameObject());
}

}  // namespace engine
