/*
 * Appends ellipsoids and tapering limbs to a mesh whose uvs carry a part tag and a position along
 * the part instead of texture coordinates. Both shapes lay rings of vertices through AddVertex,
 * join them with JoinRings and close ends with a fan of triangles. AddTriangle settles the winding
 * from the vertex normals, so vertices must be added, with outward normals, before the triangles
 * that use them.
 */
#include "engine/render/MeshShapes.h"

#include "engine/math/Angles.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <utility>
#include <vector>

namespace engine {

// Returns the new vertex's index in the whole mesh, so several shapes can be appended to one mesh.
std::uint32_t MeshShapes::AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal, float part,
                                    float along) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back({part, along});
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Callers may pass the corners in either order: if the face points against the sum of its corner
// normals, two corners are swapped to turn it round.
void MeshShapes::AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 face =
        glm::cross(mesh.positions[c] - mesh.positions[a], mesh.positions[b] - mesh.positions[a]);
    const Vector3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
    for (std::uint32_t i : {a, b, c}) mesh.indices.push_back(i);
}

// Both rings need `count` vertices starting at the same angle. No seam vertex is repeated, so the
// last one joins back to the first: with 8, i = 7 gives j = 0.
void MeshShapes::JoinRings(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t j = (i + 1) % count;
        AddTriangle(mesh, a + i, b + i, a + j);
        AddTriangle(mesh, a + j, b + i, b + j);
    }
}

// Needs at least 3 segments, 2 rings and non-zero radii. The poles are single vertices, so 6
// segments and 4 rings give 2 + 3 x 6 = 20 vertices.
void MeshShapes::AddEllipsoid(Mesh& mesh, const Vector3& centre, const Vector3& radii, int segments,
                              int rings, float part) {
    const auto count = static_cast<std::uint32_t>(segments);
    const std::uint32_t top = AddVertex(mesh, centre + Vector3(0, radii.y, 0), {0, 1, 0}, part, 0.0f);
    std::uint32_t previous = 0;
    for (int ring = 1; ring < rings; ++ring) {
        const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (int seg = 0; seg < segments; ++seg) {
            const float azimuth = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
            const Vector3 unit(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                               std::sin(polar) * std::sin(azimuth));
            // Dividing by the radii keeps the normal square to the stretched surface. For radii
            // (2, 1, 1), unit (0.6, 0.8, 0) lands at (1.2, 0.8, 0) with a normal along (0.3, 0.8,
            // 0).
            AddVertex(mesh, centre + unit * radii, glm::normalize(unit / radii), part, 0.0f);
        }
        if (ring == 1) {
            for (std::uint32_t i = 0; i < count; ++i)
                AddTriangle(mesh, top, first + i, first + (i + 1) % count);
        } else {
            JoinRings(mesh, previous, first, count);
        }
        previous = first;
    }
    const std::uint32_t bottom = AddVertex(mesh, centre - Vector3(0, radii.y, 0), {0, -1, 0}, part, 0.0f);
    for (std::uint32_t i = 0; i < count; ++i)
        AddTriangle(mesh, bottom, previous + i, previous + (i + 1) % count);
}

// Needs two joints or more, with neighbours apart and no segment doubling straight back, or a
// direction would have zero length. The first ring is left open; the last is closed with a tip.
void MeshShapes::AddLimb(Mesh& mesh, std::initializer_list<Joint> joints, float part, int sides) {
    const std::vector<Joint> path(joints);
    const auto count = static_cast<std::uint32_t>(sides);
    const Vector3 firstAxis = glm::normalize(path[1].at - path[0].at);
    // The helper must not run parallel to the axis, or their cross product vanishes; a limb
    // pointing straight down uses X instead of Y.
    const Vector3 helper = std::abs(firstAxis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 side = glm::normalize(glm::cross(firstAxis, helper));
    std::uint32_t previous = 0;
    Vector3 axis = firstAxis;
    for (std::size_t j = 0; j < path.size(); ++j) {
        // Each ring is square to the mean direction of the segments it joins, so bends do not pinch.
        const Vector3 in = j > 0 ? path[j].at - path[j - 1].at : path[1].at - path[0].at;
        const Vector3 out = j + 1 < path.size() ? path[j + 1].at - path[j].at : in;
        // Normalising both first lets a short segment count as much as a long one: in (0, -2, 0)
        // and out (1, 0, 0) give an axis halfway between them.
        axis = glm::normalize(glm::normalize(in) + glm::normalize(out));
        // Each ring starts from the same `side`, made square to its own axis, so matching vertices
        // line up and the limb does not twist.
        const Vector3 e = glm::normalize(side - glm::dot(side, axis) * axis);
        const Vector3 f = glm::cross(axis, e);
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (int k = 0; k < sides; ++k) {
            const float angle = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
            const Vector3 n = std::cos(angle) * e + std::sin(angle) * f;
            AddVertex(mesh, path[j].at + n * path[j].radius, n, part, path[j].along);
        }
        if (j > 0) JoinRings(mesh, previous, first, count);
        previous = first;
    }
    const Joint& last = path.back();
    // `axis` still holds the last ring's direction, so the tip stands one radius beyond the last
    // joint.
    const std::uint32_t tip = AddVertex(mesh, last.at + axis * last.radius, axis, part, last.along);
    for (std::uint32_t i = 0; i < count; ++i)
        AddTriangle(mesh, tip, previous + i, previous + (i + 1) % count);
}

}  // namespace engine
