/*
 * Turns a camera object's place and settings into view and projection matrices, converts points
 * between world and screen, and finds the camera a scene is drawn through. The conversions all go
 * through ViewMatrix and ProjectionMatrix, forwards for WorldToScreenPoint and inverted for
 * ScreenPointToRay, so a change to either matrix moves drawing and picking together.
 * ScreenToWorldPoint builds on the ray. The overloads without a size pass in the device screen's.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

const TypeInfo& Camera::typeInfo = Reflect<Camera>("Camera")
                                       .Base<Component>()
                                       .Field("fieldOfView", &Camera::fieldOfView)
                                       .Field("nearClip", &Camera::nearClip)
                                       .Field("farClip", &Camera::farClip)
                                       .Field("backgroundColor", &Camera::backgroundColor);

// Uses the position and rotation but not the scale, so a scaled object does not distort its
// camera's view.
Matrix4 Camera::ViewMatrix() const {
    const Transform* transform = GetTransform();
    const Vector3 eye = transform->Position();
    const Quaternion rotation = transform->Rotation();
    return glm::lookAtLH(eye, eye + rotation * Vector3(0, 0, 1), rotation * Vector3(0, 1, 0));
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    // Out-of-range settings would make a singular matrix; clamp to something drawable.
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float nearPlane = std::max(nearClip, 0.001f);
    // The far plane is kept just beyond the near one: near 0.3 with far 0.1 gives a far plane of
    // 0.3003.
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

namespace {

Vector2 DeviceScreen() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

// A screen without height, such as a minimised window's, counts as square instead of dividing by
// zero.
float AspectOf(const Vector2& size) { return size.y > 0.0f ? size.x / size.y : 1.0f; }

// Searches depth first, parent before children. An inactive object ends the search of its whole
// branch, but a disabled camera does not: the object's children are still tried.
Camera* FirstLiveIn(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return nullptr;
    Camera* camera = object.GetComponent<Camera>();
    if (camera != nullptr && camera->IsActiveAndEnabled()) return camera;
    for (const Transform* child : object.GetTransform()->MadeChildren()) {
        if (Camera* found = FirstLiveIn(*child->GetGameObject())) return found;
    }
    return nullptr;
}

}  // namespace

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const {
    const Vector4 clip = ProjectionMatrix(AspectOf(screenSize)) * ViewMatrix() * Vector4(world, 1.0f);
    // Depth is measured in the camera's own axes because clip depth is not linear in metres.
    // Undoing the rotation leaves z as the distance along forward, negative behind the camera.
    const Vector3 local = glm::inverse(GetTransform()->Rotation()) * (world - GetTransform()->Position());
    // Behind the camera w is negative; dividing by its size keeps x and y on the mirrored side,
    // which is what callers that clamp to the screen's edge expect.
    const float w = std::abs(clip.w) > 1e-6f ? std::abs(clip.w) : 1e-6f;
    // Maps -1..1 to pixels: on a screen 800 wide, 0.5 becomes (0.25 + 0.5) * 800 = 600, and 0
    // lands in the middle at 400.
    return {(clip.x / w * 0.5f + 0.5f) * screenSize.x, (clip.y / w * 0.5f + 0.5f) * screenSize.y, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return WorldToScreenPoint(world, DeviceScreen());
}

Ray Camera::ScreenPointToRay(const Vector2& screen, const Vector2& screenSize) const {
    const Matrix4 inverse = glm::inverse(ProjectionMatrix(AspectOf(screenSize)) * ViewMatrix());
    // The reverse of that mapping: pixel 600 of 800 gives 0.5. A screen with no size uses the
    // centre.
    const float x = screenSize.x > 0.0f ? screen.x / screenSize.x * 2.0f - 1.0f : 0.0f;
    const float y = screenSize.y > 0.0f ? screen.y / screenSize.y * 2.0f - 1.0f : 0.0f;
    // Clip depth runs from -1 at the near plane to 1 at the far plane, so these are the two ends
    // of the pixel's line through the view. Each must be divided by its own w to become a world
    // point.
    const Vector4 nearPoint = inverse * Vector4(x, y, -1.0f, 1.0f);
    const Vector4 farPoint = inverse * Vector4(x, y, 1.0f, 1.0f);
    const Vector3 from = Vector3(nearPoint) / nearPoint.w;
    const Vector3 to = Vector3(farPoint) / farPoint.w;
    return Ray{from, glm::normalize(to - from)};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(screen, DeviceScreen()); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen, const Vector2& screenSize) const {
    const Ray ray = ScreenPointToRay(Vector2(screen), screenSize);
    // The ray's direction is not the camera's forward off the centre: go along it until the
    // point is `screen.z` in front of the camera.
    const Vector3 forward = GetTransform()->Forward();
    // The cosine of the angle between the ray and forward: 1 at the screen's centre, smaller
    // towards the edges.
    const float along = glm::dot(ray.direction, forward);
    // The ray starts on the near plane, not at the eye, so the depth already covered is taken off
    // the wanted one.
    const float fromEye = glm::dot(ray.origin - GetTransform()->Position(), forward);
    // A ray square to forward never gains depth; returning its start avoids dividing by nearly
    // zero.
    if (std::abs(along) < 1e-6f) return ray.origin;
    // For a depth of 10 with fromEye 0.3 and along 0.8, the point lies 9.7 / 0.8 = 12.125 m along
    // the ray.
    return ray.GetPoint((screen.z - fromEye) / along);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ScreenToWorldPoint(screen, DeviceScreen());
}

// The order of the loaded scenes, then of their roots, decides between several live cameras, so
// reordering either can change the view.
Camera* Camera::Main(const Runtime& runtime) {
    for (Scene* scene : runtime.LoadedScenes()) {
        for (GameObject* root : scene->Roots()) {
            if (Camera* camera = FirstLiveIn(*root)) return camera;
        }
    }
    return nullptr;
}

}  // namespace engine
