#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Ray.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class Runtime;

// A perspective view from its object: looks along the object's forward (+Z), up is its +Y. The
// world is left-handed: +X is right on the screen.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // metres
    float farClip = 1000.0f;    // metres
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // World to view space.
    Matrix4 ViewMatrix() const;
    // View to clip space for a viewport of `aspect` (width / height), OpenGL depth range -1..1.
    Matrix4 ProjectionMatrix(float aspect) const;

    // --- between the world and the screen; screen points are pixels from the bottom-left, y up ---

    // Where a world point shows on a screen of `screenSize` pixels: x, y in pixels, z its distance
    // in front of the camera along its forward, metres (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const;
    // The same on the device screen (Screen).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point that shows at screen x, y, `screen.z` metres in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen, const Vector2& screenSize) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the camera through a screen point, starting on the near plane.
    Ray ScreenPointToRay(const Vector2& screen, const Vector2& screenSize) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    // The scene's main camera: the first live one in the loaded scenes, the one the scene is
    // drawn through; none when there is none.
    static Camera* Main(const Runtime& runtime);

    static const TypeInfo& typeInfo;
};

}  // namespace engine
