#pragma once

#include "engine/platform/services/AttributionConfig.h"

namespace engine {

// The attribution service: started once with its configuration. It needs a scene object named
// "Adjust" carrying an AttributionAgent.
class AttributionService {
public:
    virtual ~AttributionService() = default;

    virtual void Start(const AttributionConfig& config) = 0;
};

}  // namespace engine
