/*
 * Builds triangle meshes, from a caller's arrays or as standard shapes, and gives each the id a
 * renderer knows it by. Build fills in missing uvs and normals, checks the arrays, and then
 * computes real normals if none were given. The shape makers write positions, normals and uvs into
 * a fresh mesh and leave most of the indexing to AddQuad and JoinRows. They share one winding
 * rule: the front of triangle a, b, c faces along cross(c - a, b - a). Meshes share no state but
 * the id counter and the instances Primitive keeps.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/math/Angles.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
// Atomic, so meshes made on different threads cannot draw the same id. Counting starts at 1, which
// leaves 0 unused.
std::atomic<std::uint64_t> nextMeshId{1};

// Four corners around `centre`, wound so that the side `normal` faces is the front.
void AddQuad(Mesh& mesh, const Vector3& centre, const Vector3& right, const Vector3& up,
             const Vector3& normal) {
    // Indices are relative to this quad's first vertex, so it has to be read before the corners
    // are appended.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    // `right` and `up` are half edges: each corner lies one of each away from the centre, so the
    // quad is twice as long as they are.
    const Vector3 corners[4] = {centre - right - up, centre + right - up, centre + right + up,
                                centre - right + up};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uvs[i]);
    }
    // The corner order 0, 1, 2 fronts the side opposite to cross(right, up), so it is turned round
    // when that vector agrees with the normal. Mesh::Quad has right = +X and up = +Y, whose cross
    // is +Z; its normal is -Z, the dot is negative and the forward order stays.
    const bool reversed = glm::dot(glm::cross(right, up), normal) > 0.0f;
    const std::uint32_t forward[6] = {0, 1, 2, 0, 2, 3};
    const std::uint32_t backward[6] = {0, 2, 1, 0, 3, 2};
    for (std::uint32_t i : reversed ? backward : forward) mesh.indices.push_back(base + i);
}

// Joins consecutive rows of `columns + 1` vertices each, row 0 on top, into a band facing out.
void JoinRows(Mesh& mesh, std::uint32_t first, std::uint32_t rows, std::uint32_t columns) {
    // The extra vertex per row repeats the first position with u = 1, so a texture does not run
    // backwards across the seam. With 3 columns the stride is 4 and vertex 1 sits above vertex 5.
    const std::uint32_t stride = columns + 1;
    // Written as row + 1 < rows because the counts are unsigned: rows - 1 would wrap round for
    // zero rows.
    for (std::uint32_t row = 0; row + 1 < rows; ++row) {
        for (std::uint32_t column = 0; column < columns; ++column) {
            const std::uint32_t a = first + row * stride + column, b = a + stride;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(i);
        }
    }
}

// Unit direction in the XZ plane for a fraction u of a full turn: 0 is +X, 0.25 is +Z. JoinRows
// relies on this sense of rotation for its outward winding.
Vector3 AroundY(float u) { return {std::cos(u * 2.0f * kPi), 0.0f, std::sin(u * 2.0f * kPi)}; }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Stops at the first bad entry and names its index; `problem` is left untouched when all are
// finite, so checks can be chained on one string.
template <class V>
bool AllFinite(const std::vector<V>& values, const char* what, std::string& problem) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (Finite(values[i])) continue;
        problem = std::string(what) + " " + std::to_string(i) + " is not a finite number";
        return false;
    }
    return true;
}

std::string CountProblem(std::size_t count, const char* what, std::size_t vertices) {
    return std::to_string(count) + " " + what + " for " + std::to_string(vertices) +
           " vertices (give none or one per vertex)";
}
}  // namespace

Mesh::Mesh() : id_(nextMeshId++) {}

// Copies the arrays but draws a new id.
Mesh::Mesh(const Mesh& other)
    : positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      indices(other.indices),
      id_(nextMeshId++) {}

// The source keeps its old id but loses its arrays. A shape returned by value and moved into a
// shared pointer therefore ends up with a later id than the one it was built under.
Mesh::Mesh(Mesh&& other) noexcept
    : positions(std::move(other.positions)),
      normals(std::move(other.normals)),
      uvs(std::move(other.uvs)),
      indices(std::move(other.indices)),
      id_(nextMeshId++) {}

Mesh& Mesh::operator=(const Mesh& other) {
    // Returning early keeps the id, since the contents have not changed; a new one would make the
    // renderer upload the same data again.
    if (this == &other) return *this;
    positions = other.positions;
    normals = other.normals;
    uvs = other.uvs;
    indices = other.indices;
    id_ = nextMeshId++;
    return *this;
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    // Besides keeping the id, this avoids moving the arrays onto themselves, which could empty
    // them.
    if (this == &other) return *this;
    positions = std::move(other.positions);
    normals = std::move(other.normals);
    uvs = std::move(other.uvs);
    indices = std::move(other.indices);
    id_ = nextMeshId++;
    return *this;
}

// Reports the first problem found, in the order normals, uvs, index count, index range. An empty
// mesh passes. On success `problem` is overwritten with an empty string. Values are not looked at
// here; Build tests separately that they are finite.
bool Mesh::IsValid(std::string* problem) const {
    std::string why;
    if (normals.size() != positions.size()) {
        why = CountProblem(normals.size(), "normals", positions.size());
    } else if (uvs.size() != positions.size()) {
        why = CountProblem(uvs.size(), "uvs", positions.size());
    } else if (indices.size() % 3 != 0) {
        why = std::to_string(indices.size()) + " triangle indices, which is not three per triangle";
    } else {
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (indices[i] < positions.size()) continue;
            // Three indices make a triangle, so a bad index at position 4 is reported as triangle
            // 1.
            why = "triangle " + std::to_string(i / 3) + " names vertex " + std::to_string(indices[i]) +
                  ", but there are " + std::to_string(positions.size()) + " vertices";
            break;
        }
    }
    if (problem != nullptr) *problem = why;
    return why.empty();
}

// Takes the arrays by value, so a caller can move them in without a copy. Normals that are passed
// in are stored as given, not rescaled to unit length.
std::shared_ptr<const Mesh> Mesh::Build(std::vector<Vector3> positions, std::vector<Vector2> uvs,
                                        std::vector<std::uint32_t> triangles, std::vector<Vector3> normals) {
    auto mesh = std::make_shared<Mesh>();
    // Taken before the positions are moved away, as it sizes the defaults and appears in the log
    // line.
    const std::size_t count = positions.size();
    const bool computeNormals = normals.empty();
    if (uvs.empty()) uvs.assign(count, Vector2(0.0f));
    // Placeholders that let the mesh pass the one-normal-per-vertex check; ComputeNormals replaces
    // them below.
    if (computeNormals) normals.assign(count, Vector3(0.0f, 1.0f, 0.0f));
    mesh->positions = std::move(positions);
    mesh->uvs = std::move(uvs);
    mesh->normals = std::move(normals);
    mesh->indices = std::move(triangles);
    std::string problem;
    // The && chain stops at the first failure, so `problem` still holds that failure's text when
    // it is logged.
    const bool valid = mesh->IsValid(&problem) && AllFinite(mesh->positions, "position", problem) &&
                       AllFinite(mesh->uvs, "uv", problem) && AllFinite(mesh->normals, "normal", problem);
    if (!valid) {
        Log::Error("Mesh::Build refused a mesh of " + std::to_string(count) + " vertices: " + problem);
        return nullptr;
    }
    // Left until after the checks, when the indices are in range and the positions finite, and
    // before the mesh is shared, because this changes the normals without changing the id.
    if (computeNormals) mesh->ComputeNormals();
    return mesh;
}

// Sums the face vectors at each vertex index, then normalises. Triangles sharing an index are
// smoothed together; vertices that merely share a position are not, which keeps hard edges hard.
void Mesh::ComputeNormals() {
    std::vector<Vector3> sums(positions.size(), Vector3(0.0f));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // The arrays are public, so this can run on a mesh that was never validated; a triangle
        // with a bad index is skipped.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Counter-clockwise seen from the front; the length (twice the area) weights big faces more.
        const Vector3 face = glm::cross(positions[c] - positions[a], positions[b] - positions[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    normals.resize(positions.size());
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const float length = glm::length(sums[i]);
        // A vertex that no triangle uses, or whose faces cancel out or have no area, has no
        // direction to normalise and gets straight up instead of a division by zero.
        normals[i] = length > 1e-12f ? sums[i] / length : Vector3(0.0f, 1.0f, 0.0f);
    }
}

// Faces do not share corners, so each keeps its flat normal: 24 vertices and 36 indices in all.
Mesh Mesh::Box(const Vector3& size) {
    Mesh mesh;
    // Half extents, as AddQuad expects: a size of (2, 4, 6) gives h = (1, 2, 3), so the +X face
    // sits at x = 1 and spans y from -2 to 2 and z from -3 to 3.
    const Vector3 h = size * 0.5f;
    const Vector3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    AddQuad(mesh, x, -z, y, {1, 0, 0});
    AddQuad(mesh, -x, z, y, {-1, 0, 0});
    AddQuad(mesh, y, x, -z, {0, 1, 0});
    AddQuad(mesh, -y, x, z, {0, -1, 0});
    AddQuad(mesh, z, x, y, {0, 0, 1});
    AddQuad(mesh, -z, -x, y, {0, 0, -1});
    return mesh;
}

Mesh Mesh::Plane(float size) {
    Mesh mesh;
    const float h = size * 0.5f;
    AddQuad(mesh, Vector3(0.0f), {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    return mesh;
}

Mesh Mesh::Quad(float size) {
    Mesh mesh;
    const float h = size * 0.5f;
    AddQuad(mesh, Vector3(0.0f), {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    return mesh;
}

// Lays out rings + 1 rows of segments + 1 vertices from the top pole down. The defaults make 17
// rows of 25, or 425 vertices.
Mesh Mesh::Sphere(float radius, int segments, int rings) {
    Mesh mesh;
    // Fewer than 3 segments or 2 rings would enclose no volume, and zero would divide by zero
    // below.
    if (segments < 3) segments = 3;
    if (rings < 2) rings = 2;
    for (int ring = 0; ring <= rings; ++ring) {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float polar = v * kPi;
        for (int seg = 0; seg <= segments; ++seg) {
            const float u = static_cast<float>(seg) / static_cast<float>(segments);
            // On a unit sphere the position is also the normal; the radius is applied to the
            // position alone.
            const Vector3 n = AroundY(u) * std::sin(polar) + Vector3(0.0f, std::cos(polar), 0.0f);
            mesh.positions.push_back(n * radius);
            mesh.normals.push_back(n);
            mesh.uvs.push_back({u, 1.0f - v});
        }
    }
    JoinRows(mesh, 0, static_cast<std::uint32_t>(rings + 1), static_cast<std::uint32_t>(segments));
    return mesh;
}

Mesh Mesh::Capsule(float radius, float height, int segments, int rings) {
    Mesh mesh;
    if (segments < 3) segments = 3;
    if (rings < 1) rings = 1;
    radius = std::max(radius, 0.0f);
    // A height too small for both hemispheres is raised to 2 x radius, so `half` does not go
    // negative and the shape becomes a sphere.
    const float total = std::max(height, 2.0f * radius);
    const float half = total * 0.5f - radius;  // half the straight part
    // Two hemispheres of rings + 1 rows each; the rows where they meet make the straight band.
    for (int hemisphere = 0; hemisphere < 2; ++hemisphere) {
        const float offset = hemisphere == 0 ? half : -half;
        for (int ring = 0; ring <= rings; ++ring) {
            // The angle runs from 0 to pi over both halves, and the equator comes twice. With 8
            // rings, ring 8 of the upper half and ring 0 of the lower both give 8/16 of pi; by
            // default their offsets are +0.5 and -0.5, which leaves a straight band 1 m high.
            const float polar =
                (static_cast<float>(hemisphere * rings + ring) / static_cast<float>(2 * rings)) * kPi;
            for (int seg = 0; seg <= segments; ++seg) {
                const float u = static_cast<float>(seg) / static_cast<float>(segments);
                const Vector3 n = AroundY(u) * std::sin(polar) + Vector3(0.0f, std::cos(polar), 0.0f);
                const Vector3 p = n * radius + Vector3(0.0f, offset, 0.0f);
                mesh.positions.push_back(p);
                mesh.normals.push_back(n);
                // v follows the height along the whole capsule, not the angle, so a texture is not
                // squeezed into the band. The test avoids dividing by zero when radius and height
                // are both 0.
                mesh.uvs.push_back({u, total > 0.0f ? p.y / total + 0.5f : 0.5f});
            }
        }
    }
    JoinRows(mesh, 0, static_cast<std::uint32_t>(2 * (rings + 1)), static_cast<std::uint32_t>(segments));
    return mesh;
}

// Needs a positive height: the sign of y tells the top end from the bottom for uvs, cap normals
// and winding.
Mesh Mesh::Cylinder(float radius, float height, int segments) {
    Mesh mesh;
    if (segments < 3) segments = 3;
    const float h = height * 0.5f;
    const auto columns = static_cast<std::uint32_t>(segments);
    // Top first, as JoinRows expects row 0 to be the upper one.
    const float ends[2] = {h, -h};
    for (float y : ends) {
        for (std::uint32_t seg = 0; seg <= columns; ++seg) {
            const float u = static_cast<float>(seg) / static_cast<float>(segments);
            const Vector3 n = AroundY(u);
            mesh.positions.push_back(n * radius + Vector3(0.0f, y, 0.0f));
            mesh.normals.push_back(n);
            mesh.uvs.push_back({u, y > 0.0f ? 1.0f : 0.0f});
        }
    }
    JoinRows(mesh, 0, 2, columns);
    // The caps: a fan around each end's centre, with vertices of their own for a flat normal.
    for (float y : ends) {
        const Vector3 normal(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
        const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
        mesh.positions.push_back({0.0f, y, 0.0f});
        mesh.normals.push_back(normal);
        mesh.uvs.push_back({0.5f, 0.5f});
        for (std::uint32_t seg = 0; seg < columns; ++seg) {
            const Vector3 around = AroundY(static_cast<float>(seg) / static_cast<float>(segments));
            mesh.positions.push_back(around * radius + Vector3(0.0f, y, 0.0f));
            mesh.normals.push_back(normal);
            mesh.uvs.push_back({0.5f + 0.5f * around.x, 0.5f + 0.5f * around.z});
        }
        for (std::uint32_t seg = 0; seg < columns; ++seg) {
            // The cap's rim has no repeated seam vertex, so the last triangle wraps to the first:
            // with 24 columns, seg 23 joins rim vertices 23 and 0.
            const std::uint32_t a = centre + 1 + seg, b = centre + 1 + (seg + 1) % columns;
            // Seen from outside, the top cap runs one way round and the bottom the other.
            const bool top = y > 0.0f;
            mesh.indices.push_back(centre);
            mesh.indices.push_back(top ? a : b);
            mesh.indices.push_back(top ? b : a);
        }
    }
    return mesh;
}

// All six meshes are built on the first call, whichever type is asked for, and live until the
// program ends. Initialising function statics is thread-safe, and later calls just copy a pointer.
// A value outside the enum gets the box.
std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static const auto box = std::make_shared<const Mesh>(Box());
    static const auto plane = std::make_shared<const Mesh>(Plane());
    static const auto sphere = std::make_shared<const Mesh>(Sphere());
    static const auto capsule = std::make_shared<const Mesh>(Capsule());
    static const auto cylinder = std::make_shared<const Mesh>(Cylinder());
    static const auto quad = std::make_shared<const Mesh>(Quad());
    switch (type) {
        case PrimitiveType::Plane:
            return plane;
        case PrimitiveType::Sphere:
            return sphere;
        case PrimitiveType::Capsule:
            return capsule;
        case PrimitiveType::Cylinder:
            return cylinder;
        case PrimitiveType::Quad:
            return quad;
        case PrimitiveType::Box:
        default:
            return box;
    }
}

}  // namespace engine
