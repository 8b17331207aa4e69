#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/PrimitiveType.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Triangles to draw: one entry per vertex in positions, normals and uvs, three indices per
// triangle. Meshes are shared and immutable once handed to a renderer; the renderer keeps its
// copy on the GPU under `Id()`.
class Mesh {
public:
    Mesh();

    std::vector<Vector3> positions;  // object space, metres
    std::vector<Vector3> normals;    // unit length
    std::vector<Vector2> uvs;        // 0..1
    std::vector<std::uint32_t> indices;

    // Unique per mesh made in this process, so a renderer never mistakes a new mesh for a freed one.
    std::uint64_t Id() const { return id_; }
    // Whether every vertex has a normal and uv and every index names a vertex.
    bool IsValid() const;

    // A box of `size` centred on the origin, four vertices per face.
    static Mesh Box(const Vector3& size = Vector3(1.0f));
    // A flat square in XZ facing +Y, `size` metres on a side.
    static Mesh Plane(float size = 10.0f);
    // A UV sphere of `radius`, `segments` around and `rings` from pole to pole.
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // The shared built-in mesh for `type` (the same instance each time, so copies draw instanced).
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

private:
    std::uint64_t id_;
};

}  // namespace engine
