#pragma once

#include "engine/core/Component.h"
#include "engine/physics/LayerPair.h"
#include "engine/reflect/TypeInfo.h"

#include <vector>

namespace engine {

// The collision matrix as content gives it: put one on an object of the first scene (or the
// managers group). When it wakes, every layer collides with every other except the pairs listed.
//   {"type": "PhysicsSettings", "ignoreLayerCollisions": [{"a": 8, "b": 8}, {"a": 8, "b": 9}]}
class PhysicsSettings : public Component {
public:
    std::vector<LayerPair> ignoreLayerCollisions;

    void Awake() override;

    static const TypeInfo& typeInfo;
};

}  // namespace engine
