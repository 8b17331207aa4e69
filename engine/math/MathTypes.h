#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The runtime's value types are GLM's; these names are what the rest of the code spells.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // w, x, y, z; identity is Quaternion(1, 0, 0, 0)
using Matrix4 = glm::mat4;

}  // namespace engine
