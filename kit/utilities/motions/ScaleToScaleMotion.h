#pragma once

#include "engine/math/MathTypes.h"
#include "kit/utilities/motions/ObjectMotion.h"

namespace ZUtilities {

// A cycle between two scales: a pulse, a breathing icon.
class ScaleToScaleMotion : public ObjectMotion {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Vector3 scaleA{1.0f};
    engine::Vector3 scaleB{1.1f};

    void Awake() override;
    void ApplyMotion(float t, bool inverted) override;
    void GoToNormalState() override;

private:
    void Initialize();
    engine::Vector3 normalLocalScale{1.0f};
    bool initialized = false;
};

}  // namespace ZUtilities
