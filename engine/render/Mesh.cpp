#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextMeshId{1};

void AddQuad(Mesh& mesh, const Vector3& centre, const Vector3& right, const Vector3& up,
             const Vector3& normal) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const Vector3 corners[4] = {centre - right - up, centre + right - up, centre + right + up,
                                centre - right + up};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uvs[i]);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}
}  // namespace

Mesh::Mesh() : id_(nextMeshId++) {}

bool Mesh::IsValid() const {
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return false;
    if (indices.size() % 3 != 0) return false;
    for (std::uint32_t index : indices) {
        if (index >= positions.size()) return false;
    }
    return true;
}

Mesh Mesh::Box(const Vector3& size) {
    Mesh mesh;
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

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    Mesh mesh;
    if (segments < 3) segments = 3;
    if (rings < 2) rings = 2;
    const float pi = 3.14159265358979f;
    for (int ring = 0; ring <= rings; ++ring) {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float polar = v * pi;
        for (int seg = 0; seg <= segments; ++seg) {
            const float u = static_cast<float>(seg) / static_cast<float>(segments);
            const float azimuth = u * 2.0f * pi;
            const Vector3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                            std::sin(polar) * std::sin(azimuth));
            mesh.positions.push_back(n * radius);
            mesh.normals.push_back(n);
            mesh.uvs.push_back({u, 1.0f - v});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
        for (std::uint32_t seg = 0; seg < static_cast<std::uint32_t>(segments); ++seg) {
            const std::uint32_t a = ring * stride + seg, b = a + stride;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(i);
        }
    }
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static const auto box = std::make_shared<const Mesh>(Box());
    static const auto plane = std::make_shared<const Mesh>(Plane());
    static const auto sphere = std::make_shared<const Mesh>(Sphere());
    switch (type) {
        case PrimitiveType::Plane:
            return plane;
        case PrimitiveType::Sphere:
            return sphere;
        case PrimitiveType::Box:
        default:
            return box;
    }
}

}  // namespace engine
