#pragma once

#include "engine/core/Component.h"

namespace engine {

// The attribution service's own component, on the scene object named "Adjust" that the service
// needs. It keeps its object across scene loads, so the service's object outlives the scene that
// started it.
class AttributionAgent : public Component {
public:
    static constexpr char ObjectName[] = "Adjust";

    void Awake() override;
};

}  // namespace engine
