#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/PrimitiveType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Triangles to draw: one entry per vertex in positions, normals and uvs, three indices per
// triangle. A triangle's front is the side from which its corners run counter-clockwise (the side
// its normals face). Meshes are shared and immutable once handed to a renderer; the renderer keeps
// its copy on the GPU under `Id()` while the mesh is alive and drawn.
class Mesh {
public:
    Mesh();
    // A copy (or a mesh moved into) is a different mesh to the renderer: it gets an id of its own,
    // so a GPU copy made of the original is never drawn for it.
    Mesh(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(const Mesh& other);
    Mesh& operator=(Mesh&& other) noexcept;

    std::vector<Vector3> positions;  // object space, metres
    std::vector<Vector3> normals;    // unit length
    std::vector<Vector2> uvs;        // 0..1 (the ant keeps its part tags here)
    std::vector<std::uint32_t> indices;

    // Unique per mesh made in this process, so a renderer never mistakes a new mesh for a freed one.
    std::uint64_t Id() const { return id_; }
    // Whether every vertex has a normal and uv and every index names a vertex; if not, and
    // `problem` is given, says what is wrong.
    bool IsValid(std::string* problem = nullptr) const;

    // A mesh made at run time. `uvs` is empty (all zero) or one per vertex; `normals` is empty
    // (each vertex then gets the area-weighted average of its triangles' faces) or one per
    // vertex; `triangles` holds three indices per triangle, counter-clockwise seen from the front.
    // Null, with a log line saying what is wrong, when the arrays do not fit together, an index
    // names no vertex or a value is not finite: a broken mesh is never drawn.
    static std::shared_ptr<const Mesh> Build(std::vector<Vector3> positions, std::vector<Vector2> uvs,
                                             std::vector<std::uint32_t> triangles,
                                             std::vector<Vector3> normals = {});
    // Replaces the normals with the area-weighted average of the faces around each vertex.
    void ComputeNormals();

    // A box of `size` centred on the origin, four vertices per face.
    static Mesh Box(const Vector3& size = Vector3(1.0f));
    // A flat square in XZ facing +Y, `size` metres on a side.
    static Mesh Plane(float size = 10.0f);
    // A UV sphere of `radius`, `segments` around and `rings` from pole to pole.
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // A capsule standing on Y, centred on the origin: `height` from end to end (at least 2 x
    // radius), hemispheres of `rings` rings each.
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
    // A closed cylinder standing on Y, centred on the origin, `height` tall.
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A flat square in XY facing -Z (towards a camera looking along +Z), `size` metres on a side.
    static Mesh Quad(float size = 1.0f);
    // The shared built-in mesh for `type` (the same instance each time, so copies draw instanced).
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

private:
    std::uint64_t id_;
};

}  // namespace engine
