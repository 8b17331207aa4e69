#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// One flying icon of a trail animation.
class FloatAnimationUnit : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<engine::RectTransform> mainRT;
    engine::Ref<engine::Image> mainImage;
    // A 3D child, if the unit has one.
    engine::Ref<engine::Transform> mesh;

    engine::RectTransform* GetMainRT() const { return mainRT.Get(); }
    engine::Transform* GetMesh() const { return mesh.Get(); }
    void SetSprite(engine::Sprite* sprite);
};
