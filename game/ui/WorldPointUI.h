#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

// Keeps the UI rectangle on this object over a point of the world, as the scene's main camera
// sees it: a health bar over a block or the boss, the tutorial's ring over the lying ants, the
// crumb or the gate. The rectangle's pivot is put on the point every frame after the camera has
// moved; without a target, or with the point behind the camera, it waits off the screen.
class WorldPointUI : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<engine::Transform> target;
    // Metres added to the target's position (the middle of the object rather than its feet, or
    // above its head).
    engine::Vector3 offset{0.0f, 0.3f, 0.0f};

    // Places the rectangle now.
    void Follow();

    void Start() override;
    void LateUpdate() override { Follow(); }

private:
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Camera> camera;
};
