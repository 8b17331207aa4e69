/*
 * Builds the ant's mesh from ellipsoids and limbs tagged with part numbers, and packs an ant's
 * pose into the two vectors that travel with its copy. Build makes the geometry at rest, Shared
 * keeps a single copy of it, and Pack supplies the numbers that set one ant apart from another.
 * The part tags are the link between them: the shading uses them to decide which vertices a pose
 * value moves.
 */
#include "engine/render/AntMesh.h"

#include "engine/math/Angles.h"
#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace engine {

namespace {

// The third number of each joint is how far along the limb it lies, 0 at the hip to 1 at the foot,
// and the last argument is the leg's part number.
void AddLegs(Mesh& mesh) {
    struct LegShape {
        Vector3 hip, knee, foot;  // for the left leg; the right one mirrors X
    } const shapes[3] = {
        {{-0.035f, 0.11f, 0.045f}, {-0.12f, 0.17f, 0.10f}, {-0.17f, 0.006f, 0.17f}},       // front
        {{-0.04f, 0.105f, 0.0f}, {-0.145f, 0.17f, 0.0f}, {-0.215f, 0.006f, -0.01f}},       // middle
        {{-0.035f, 0.10f, -0.045f}, {-0.125f, 0.165f, -0.10f}, {-0.18f, 0.006f, -0.21f}},  // rear
    };
    for (int leg = 0; leg < AntMesh::kLegCount; ++leg) {
        // Leg 4 takes shape 1, the middle one, and as 4 is not below 3 its X is negated: the hip
        // at -0.04 moves to 0.04. The part number is then 10 + 4 = 14.
        const LegShape& shape = shapes[leg % 3];
        const Vector3 mirror(leg < 3 ? 1.0f : -1.0f, 1.0f, 1.0f);
        MeshShapes::AddLimb(mesh,
                            {{shape.hip * mirror, 0.012f, 0.0f},
                             {shape.knee * mirror, 0.009f, 0.5f},
                             {shape.foot * mirror, 0.006f, 1.0f}},
                            static_cast<float>(AntMesh::FirstLeg + leg));
    }
}

void AddHeadParts(Mesh& mesh) {
    for (float x : {-1.0f, 1.0f}) {
        MeshShapes::AddLimb(mesh,
                            {{{x * 0.02f, 0.16f, 0.185f}, 0.006f, 0.0f},
                             {{x * 0.06f, 0.235f, 0.21f}, 0.005f, 0.5f},
                             {{x * 0.085f, 0.215f, 0.265f}, 0.004f, 1.0f}},
                            AntMesh::Antenna, 4);
        // Open at rest; the shading closes them towards the middle.
        MeshShapes::AddLimb(mesh,
                            {{{x * 0.026f, 0.112f, 0.19f}, 0.012f, 0.0f},
                             {{x * 0.04f, 0.106f, 0.225f}, 0.008f, 0.5f},
                             {{x * 0.03f, 0.1f, 0.255f}, 0.003f, 1.0f}},
                            x < 0.0f ? AntMesh::LeftMandible : AntMesh::RightMandible, 4);
    }
}

}  // namespace

Mesh AntMesh::Build() {
    Mesh mesh;
    MeshShapes::AddEllipsoid(mesh, {0.0f, 0.13f, -0.15f}, {0.085f, 0.075f, 0.115f}, 10, 6, Abdomen);
    MeshShapes::AddEllipsoid(mesh, {0.0f, 0.11f, -0.05f}, {0.025f, 0.03f, 0.022f}, 6, 4,
                             Thorax);  // the waist
    MeshShapes::AddEllipsoid(mesh, {0.0f, kBodyHeight, 0.02f}, {0.045f, 0.045f, 0.075f}, 8, 5, Thorax);
    MeshShapes::AddEllipsoid(mesh, {0.0f, 0.135f, 0.15f}, {0.06f, 0.05f, 0.06f}, 8, 5, Head);
    AddHeadParts(mesh);
    AddLegs(mesh);
    return mesh;
}

std::shared_ptr<const Mesh> AntMesh::Shared() {
    // Built once, on the first call; later callers share the same pointer, which is what lets
    // their draws be batched together.
    static const auto mesh = std::make_shared<const Mesh>(Build());
    return mesh;
}

InstanceParams AntMesh::Pack(const AntPose& pose) {
    // The finite test has to come first: a NaN fails both comparisons in std::clamp and would come
    // out unchanged.
    const auto amount = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    const float cycle = 2.0f * kPi;
    // fmod keeps the sign of its input, so a phase of -1 stays -1 and needs a full cycle added,
    // giving about 5.28.
    float phase = std::isfinite(pose.runPhase) ? std::fmod(pose.runPhase, cycle) : 0.0f;
    if (phase < 0.0f) phase += cycle;
    // A scale that is not finite falls back to full size, while a negative one becomes 0. There is
    // no upper limit, because the spawn pop goes above 1.
    const float scale = std::isfinite(pose.scale) ? std::max(pose.scale, 0.0f) : 1.0f;
    const float sink = std::isfinite(pose.sink) ? pose.sink : 0.0f;
    InstanceParams params;
    params.a = Vector4(phase, amount(pose.runAmount), amount(pose.strike), amount(pose.nibble));
    params.b = Vector4(amount(pose.hitFlash), amount(pose.death), scale, sink);
    return params;
}

}  // namespace engine
