#include "engine/render/AntMesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

std::uint32_t AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal, float part, float along) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back({part, along});
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Adds the triangle wound so that its front faces the way its vertex normals do.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 face =
        glm::cross(mesh.positions[c] - mesh.positions[a], mesh.positions[b] - mesh.positions[a]);
    const Vector3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
    for (std::uint32_t i : {a, b, c}) mesh.indices.push_back(i);
}

// Joins two rings of `count` vertices each (starting at `a` and `b`) into a closed band.
void JoinRings(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t j = (i + 1) % count;
        AddTriangle(mesh, a + i, b + i, a + j);
        AddTriangle(mesh, a + j, b + i, b + j);
    }
}

void AddEllipsoid(Mesh& mesh, const Vector3& centre, const Vector3& radii, int segments, int rings,
                  float part) {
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

struct Joint {
    Vector3 at;
    float radius;
    float along;  // 0 at the body .. 1 at the tip
};

// A tapering tube through the joints, closed with a point at the tip; its root end sits inside
// the body and stays open.
void AddLimb(Mesh& mesh, std::initializer_list<Joint> joints, float part, int sides = 5) {
    const std::vector<Joint> path(joints);
    const auto count = static_cast<std::uint32_t>(sides);
    const Vector3 firstAxis = glm::normalize(path[1].at - path[0].at);
    const Vector3 helper = std::abs(firstAxis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 side = glm::normalize(glm::cross(firstAxis, helper));
    std::uint32_t previous = 0;
    Vector3 axis = firstAxis;
    for (std::size_t j = 0; j < path.size(); ++j) {
        // Each ring is square to the mean direction of the segments it joins, so bends do not pinch.
        const Vector3 in = j > 0 ? path[j].at - path[j - 1].at : path[1].at - path[0].at;
        const Vector3 out = j + 1 < path.size() ? path[j + 1].at - path[j].at : in;
        axis = glm::normalize(glm::normalize(in) + glm::normalize(out));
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
    const std::uint32_t tip = AddVertex(mesh, last.at + axis * last.radius, axis, part, last.along);
    for (std::uint32_t i = 0; i < count; ++i)
        AddTriangle(mesh, tip, previous + i, previous + (i + 1) % count);
}

void AddLegs(Mesh& mesh) {
    struct LegShape {
        Vector3 hip, knee, foot;  // for the left leg; the right one mirrors X
    } const shapes[3] = {
        {{-0.035f, 0.11f, 0.045f}, {-0.12f, 0.17f, 0.10f}, {-0.17f, 0.006f, 0.17f}},       // front
        {{-0.04f, 0.105f, 0.0f}, {-0.145f, 0.17f, 0.0f}, {-0.215f, 0.006f, -0.01f}},       // middle
        {{-0.035f, 0.10f, -0.045f}, {-0.125f, 0.165f, -0.10f}, {-0.18f, 0.006f, -0.21f}},  // rear
    };
    for (int leg = 0; leg < AntMesh::kLegCount; ++leg) {
        const LegShape& shape = shapes[leg % 3];
        const Vector3 mirror(leg < 3 ? 1.0f : -1.0f, 1.0f, 1.0f);
        AddLimb(mesh,
                {{shape.hip * mirror, 0.012f, 0.0f},
                 {shape.knee * mirror, 0.009f, 0.5f},
                 {shape.foot * mirror, 0.006f, 1.0f}},
                static_cast<float>(AntMesh::FirstLeg + leg));
    }
}

void AddHeadParts(Mesh& mesh) {
    for (float x : {-1.0f, 1.0f}) {
        AddLimb(mesh,
                {{{x * 0.02f, 0.16f, 0.185f}, 0.006f, 0.0f},
                 {{x * 0.06f, 0.235f, 0.21f}, 0.005f, 0.5f},
                 {{x * 0.085f, 0.215f, 0.265f}, 0.004f, 1.0f}},
                AntMesh::Antenna, 4);
        // Open at rest; the shading closes them towards the middle.
        AddLimb(mesh,
                {{{x * 0.026f, 0.112f, 0.19f}, 0.012f, 0.0f},
                 {{x * 0.04f, 0.106f, 0.225f}, 0.008f, 0.5f},
                 {{x * 0.03f, 0.1f, 0.255f}, 0.003f, 1.0f}},
                x < 0.0f ? AntMesh::LeftMandible : AntMesh::RightMandible, 4);
    }
}

}  // namespace

Mesh AntMesh::Build() {
    Mesh mesh;
    AddEllipsoid(mesh, {0.0f, 0.13f, -0.15f}, {0.085f, 0.075f, 0.115f}, 10, 6, Abdomen);
    AddEllipsoid(mesh, {0.0f, 0.11f, -0.05f}, {0.025f, 0.03f, 0.022f}, 6, 4, Thorax);  // the waist
    AddEllipsoid(mesh, {0.0f, kBodyHeight, 0.02f}, {0.045f, 0.045f, 0.075f}, 8, 5, Thorax);
    AddEllipsoid(mesh, {0.0f, 0.135f, 0.15f}, {0.06f, 0.05f, 0.06f}, 8, 5, Head);
    AddHeadParts(mesh);
    AddLegs(mesh);
    return mesh;
}

std::shared_ptr<const Mesh> AntMesh::Shared() {
    static const auto mesh = std::make_shared<const Mesh>(Build());
    return mesh;
}

InstanceParams AntMesh::Pack(const AntPose& pose) {
    const auto amount = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    const float cycle = 2.0f * kPi;
    float phase = std::isfinite(pose.runPhase) ? std::fmod(pose.runPhase, cycle) : 0.0f;
    if (phase < 0.0f) phase += cycle;
    const float scale = std::isfinite(pose.scale) ? std::max(pose.scale, 0.0f) : 1.0f;
    const float sink = std::isfinite(pose.sink) ? pose.sink : 0.0f;
    InstanceParams params;
    params.a = Vector4(phase, amount(pose.runAmount), amount(pose.strike), amount(pose.nibble));
    params.b = Vector4(amount(pose.hitFlash), amount(pose.death), scale, sink);
    return params;
}

}  // namespace engine
