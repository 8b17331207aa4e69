#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// Spins its object: degrees per second about each of its own axes.
class AutoRotate : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Vector3 direction{0.0f, 90.0f, 0.0f};

    void Update() override;
};

}  // namespace ZUtilities
