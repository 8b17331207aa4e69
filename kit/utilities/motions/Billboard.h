#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// Keeps its object facing the way the main camera looks, as a sign or a label would.
class Billboard : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> cam;
};

}  // namespace ZUtilities
