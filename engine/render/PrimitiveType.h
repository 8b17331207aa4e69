#pragma once

namespace engine {

// The meshes the runtime builds itself; content names them by these words.
enum class PrimitiveType { Box, Plane, Sphere, Capsule, Cylinder, Quad };

}  // namespace engine
