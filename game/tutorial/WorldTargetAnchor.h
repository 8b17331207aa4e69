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

// Keeps its UI rectangle over a thing in the level, as the scene's camera sees it, so that the
// tutorial's hand and highlight can point at the lying ants, the crumb or the gate. Without a
// target, or with the target behind the camera, it waits off screen.
class WorldTargetAnchor : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<engine::Transform> target;
    // Added to the target's position, in metres (the middle of the object rather than its feet).
    engine::Vector3 worldOffset{0.0f, 0.3f, 0.0f};

    // Screen pixels of a world point through `camera` on a screen of `screenSize`; false when the
    // point is behind the camera.
    static bool WorldToScreen(const engine::Camera& camera, const engine::Vector2& screenSize,
                              const engine::Vector3& world, engine::Vector2& screen);

    // Places the rectangle now.
    void Follow();

    void LateUpdate() override { Follow(); }
    void Start() override { Follow(); }

private:
    engine::Ref<engine::Camera> camera;
};
