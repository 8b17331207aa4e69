#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// Keeps its object at a fixed offset from another, after everything else has moved.
class LinkPosition : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Ref<engine::Transform> linkTo;
    engine::Vector3 offset{0.0f};

    void LateUpdate() override;
    // Follows `to` from the distance the two stand at now.
    void Link(engine::Transform* to);
};

}  // namespace ZUtilities
