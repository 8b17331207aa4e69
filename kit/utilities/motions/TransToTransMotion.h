#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kit/utilities/motions/ObjectMotion.h"

namespace ZUtilities {

// A cycle between the placements of two marker transforms, read live.
class TransToTransMotion : public ObjectMotion {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Ref<engine::Transform> pointA;
    engine::Ref<engine::Transform> pointB;
    bool controlPosition = true;
    bool controlScale = true;
    bool controlRotation = true;

    void OnEnable() override;
    void ApplyMotion(float t, bool inverted) override;
};

}  // namespace ZUtilities
