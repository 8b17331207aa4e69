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

// Keeps a UI rectangle over a point of the world, as the first camera sees it: a health bar over
// a block or a boss. The rectangle (on this object) is anchored at the canvas's lower-left corner
// and moved every frame after the camera has; behind the camera it is pushed off the screen.
class WorldPointUI : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<engine::Transform> target;
    // Metres added to the target's position (above its head).
    engine::Vector3 offset{0.0f, 1.5f, 0.0f};

    void Start() override;
    void LateUpdate() override;

    // Where `world` falls on a screen of `screen` pixels through `camera`, in pixels from the
    // lower-left corner; false when it is behind the camera.
    static bool ToScreen(const engine::Camera& camera, const engine::Vector3& world,
                         const engine::Vector2& screen, engine::Vector2& pixels);

private:
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Camera> camera;
};
