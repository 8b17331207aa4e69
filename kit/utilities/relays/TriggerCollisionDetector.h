#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

#include <cstdint>

namespace engine {
class GameObject;
}  // namespace engine

namespace ZUtilities {

// Turns objects entering and leaving the trigger volume on this object into hooks that carry the
// object, so scenes wire enter/leave handlers without code. Only objects on layers in
// `layerMask` are reported.
class TriggerCollisionDetector : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // One bit per layer; 8 is layer 3 alone.
    std::uint32_t layerMask = 8u;
    engine::Event<engine::GameObject*> OnAreaEntered;
    engine::Event<engine::GameObject*> OnAreaLeft;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool Reports(int layer) const;
    // The collider's object, when its layer is one we report.
    engine::GameObject* Reported(engine::Collider& other) const;
};

}  // namespace ZUtilities
