#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

const TypeInfo& Camera::typeInfo = Reflect<Camera>("Camera")
                                       .Base<Component>()
                                       .Field("fieldOfView", &Camera::fieldOfView)
                                       .Field("nearClip", &Camera::nearClip)
                                       .Field("farClip", &Camera::farClip)
                                       .Field("backgroundColor", &Camera::backgroundColor);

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
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

}  // namespace engine
