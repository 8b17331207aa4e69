/*
 * Builds the beetle and the cat, each as a body mesh and a separate markings mesh, from ellipsoids
 * and limbs. Their vertices carry the ant's part numbers, so a pose made for an ant can move these
 * creatures too. Body and markings are modelled in the same space and must be placed with the same
 * transform to line up. Build makes a fresh mesh for a shape, while Shared hands out copies made
 * once.
 */
#include "engine/render/CreatureMeshes.h"

#include "engine/render/AntMesh.h"
#include "engine/render/MeshShapes.h"

namespace engine {

namespace {

using Shapes = MeshShapes;

// AddLimb takes its part as a float, so leg 5 becomes 15.0.
constexpr float Leg(int index) { return static_cast<float>(AntMesh::FirstLeg + index); }

// A stag-horned beetle: a wide domed shell, a short pronotum, a head with a horn and heavy
// mandibles, six splayed legs.
Mesh Beetle() {
    Mesh mesh;
    // The shell is tagged as the abdomen and the pronotum as the thorax, matching the ant's layout
    // from back to front.
    Shapes::AddEllipsoid(mesh, {0.0f, 0.135f, -0.07f}, {0.12f, 0.085f, 0.15f}, 14, 8, AntMesh::Abdomen);
    Shapes::AddEllipsoid(mesh, {0.0f, 0.12f, 0.085f}, {0.085f, 0.06f, 0.055f}, 12, 6, AntMesh::Thorax);
    Shapes::AddEllipsoid(mesh, {0.0f, 0.115f, 0.155f}, {0.05f, 0.04f, 0.04f}, 10, 6, AntMesh::Head);
    // The horn carries the head's tag, so it follows the head when that moves. Its joints still
    // run from 0 to 1, unlike the head's ellipsoid.
    Shapes::AddLimb(mesh,
                    {{{0.0f, 0.13f, 0.17f}, 0.016f, 0.0f},
                     {{0.0f, 0.19f, 0.225f}, 0.011f, 0.5f},
                     {{0.0f, 0.235f, 0.205f}, 0.004f, 1.0f}},
                    AntMesh::Head, 6);
    // Each pass adds one mandible and one antenna, with x as the sign of the side; the left
    // mandible is the one at negative x, as on the ant.
    for (float x : {-1.0f, 1.0f}) {
        Shapes::AddLimb(mesh,
                        {{{x * 0.024f, 0.1f, 0.18f}, 0.016f, 0.0f},
                         {{x * 0.055f, 0.095f, 0.225f}, 0.011f, 0.5f},
                         {{x * 0.025f, 0.09f, 0.27f}, 0.004f, 1.0f}},
                        x < 0.0f ? AntMesh::LeftMandible : AntMesh::RightMandible, 5);
        Shapes::AddLimb(mesh,
                        {{{x * 0.03f, 0.14f, 0.17f}, 0.005f, 0.0f},
                         {{x * 0.07f, 0.17f, 0.2f}, 0.004f, 0.5f},
                         {{x * 0.09f, 0.16f, 0.235f}, 0.003f, 1.0f}},
                        AntMesh::Antenna, 4);
    }
    // Front to back, the order in which the ant's legs are numbered on each side.
    const float hipZ[3] = {0.08f, 0.0f, -0.08f};
    for (int leg = 0; leg < AntMesh::kLegCount; ++leg) {
        const float side = leg < 3 ? -1.0f : 1.0f;
        // The joints fan out from this value: the front hip at 0.08 leads to a knee at 0.12 and a
        // foot at 0.16, the rear leg does the same backwards, and the middle one stays at 0.
        const float z = hipZ[leg % 3];
        Shapes::AddLimb(mesh,
                        {{{side * 0.07f, 0.09f, z}, 0.016f, 0.0f},
                         {{side * 0.17f, 0.14f, z * 1.5f}, 0.012f, 0.5f},
                         {{side * 0.22f, 0.008f, z * 2.0f}, 0.008f, 1.0f}},
                        Leg(leg));
    }
    return mesh;
}

// The beetle's eyes and the seam down its shell, in a second colour.
Mesh BeetleMarkings() {
    Mesh mesh;
    for (float x : {-1.0f, 1.0f}) {
        // Each eye's centre lies just under the head's surface, so part of the ellipsoid shows.
        // The head's tag keeps the eyes on it when it dips or thrusts; a marking tagged
        // differently from the part beneath it would drift off.
        Shapes::AddEllipsoid(mesh, {x * 0.038f, 0.13f, 0.175f}, {0.012f, 0.012f, 0.01f}, 6, 4, AntMesh::Head);
    }
    // At its middle the seam reaches 0.218 + 0.006 = 0.224, just above the shell's top at 0.135 +
    // 0.085 = 0.22, so it is not buried.
    Shapes::AddEllipsoid(mesh, {0.0f, 0.218f, -0.07f}, {0.006f, 0.006f, 0.14f}, 6, 4, AntMesh::Abdomen);
    return mesh;
}

// A cat in the ant's proportions: a long body on four legs, a round head with ears and a tail.
Mesh Cat() {
    Mesh mesh;
    // Three overlapping ellipsoids make the trunk. The hindmost is tagged as the abdomen, and the
    // tail below shares that tag so the two stay joined.
    Shapes::AddEllipsoid(mesh, {0.0f, 0.15f, -0.03f}, {0.075f, 0.07f, 0.15f}, 14, 8, AntMesh::Thorax);
    Shapes::AddEllipsoid(mesh, {0.0f, 0.145f, -0.13f}, {0.08f, 0.075f, 0.08f}, 12, 7, AntMesh::Abdomen);
    Shapes::AddEllipsoid(mesh, {0.0f, 0.165f, 0.08f}, {0.07f, 0.075f, 0.07f}, 12, 7, AntMesh::Thorax);
    Shapes::AddEllipsoid(mesh, {0.0f, 0.235f, 0.17f}, {0.065f, 0.058f, 0.06f}, 14, 8, AntMesh::Head);
    // The muzzle, which reaches z 0.245, ahead of the head's 0.23.
    Shapes::AddEllipsoid(mesh, {0.0f, 0.215f, 0.215f}, {0.035f, 0.026f, 0.03f}, 10, 6, AntMesh::Head);
    for (float x : {-1.0f, 1.0f}) {
        // The ears are short limbs that taper to a point, tagged as part of the head so that they
        // move with it.
        Shapes::AddLimb(mesh,
                        {{{x * 0.035f, 0.265f, 0.16f}, 0.024f, 0.0f},
                         {{x * 0.043f, 0.3f, 0.163f}, 0.014f, 0.5f},
                         {{x * 0.048f, 0.335f, 0.165f}, 0.003f, 1.0f}},
                        AntMesh::Head, 5);
    }
    Shapes::AddLimb(mesh,
                    {{{0.0f, 0.17f, -0.19f}, 0.02f, 0.0f},
                     {{0.0f, 0.22f, -0.27f}, 0.016f, 0.5f},
                     {{0.035f, 0.33f, -0.265f}, 0.012f, 1.0f}},
                    AntMesh::Abdomen, 6);
    // Front pair as the ant's first legs, back pair as its last: they walk in step.
    const struct {
        // A leg number in the ant's numbering. 1 and 4, the middle pair, are left out, and the
        // remaining numbers are what ties each cat leg to its place in the leg cycle.
        int leg;
        float x, z;
    } legs[4] = {{0, -1.0f, 0.09f}, {2, -1.0f, -0.14f}, {3, 1.0f, 0.09f}, {5, 1.0f, -0.14f}};
    for (const auto& leg : legs) {
        // The leg drops almost straight down, with the foot set 0.012 forward of the hip.
        Shapes::AddLimb(mesh,
                        {{{leg.x * 0.045f, 0.13f, leg.z}, 0.026f, 0.0f},
                         {{leg.x * 0.05f, 0.07f, leg.z}, 0.02f, 0.5f},
                         {{leg.x * 0.05f, 0.014f, leg.z + 0.012f}, 0.021f, 1.0f}},
                        Leg(leg.leg), 6);
    }
    return mesh;
}

// The cat's eyes, nose and the stripes across its back.
Mesh CatMarkings() {
    Mesh mesh;
    for (float x : {-1.0f, 1.0f}) {
        Shapes::AddEllipsoid(mesh, {x * 0.028f, 0.252f, 0.222f}, {0.013f, 0.017f, 0.008f}, 8, 5,
                             AntMesh::Head);
    }
    // The nose sits at the muzzle's tip, at z 0.244 against 0.245.
    Shapes::AddEllipsoid(mesh, {0.0f, 0.232f, 0.244f}, {0.011f, 0.007f, 0.006f}, 6, 4, AntMesh::Head);
    for (float z : {-0.15f, -0.09f, -0.03f, 0.03f}) {
        // The stripes cross two parts of the trunk, so the tag changes at z -0.12: the one at
        // -0.15 moves with the abdomen, the other three with the thorax.
        Shapes::AddEllipsoid(mesh, {0.0f, 0.214f, z}, {0.058f, 0.01f, 0.011f}, 10, 4,
                             z < -0.12f ? AntMesh::Abdomen : AntMesh::Thorax);
    }
    return mesh;
}

}  // namespace

// Makes a new mesh on each call. A value outside the enum gives the beetle.
Mesh CreatureMeshes::Build(CreatureShape shape) {
    switch (shape) {
        case CreatureShape::BeetleMarkings:
            return BeetleMarkings();
        case CreatureShape::Cat:
            return Cat();
        case CreatureShape::CatMarkings:
            return CatMarkings();
        case CreatureShape::Beetle:
        default:
            return Beetle();
    }
}

std::shared_ptr<const Mesh> CreatureMeshes::Shared(CreatureShape shape) {
    // The first call builds all four meshes, whichever shape was asked for. The entries are picked
    // by the enum's numeric value, so their order must follow it, and a new shape needs an entry
    // here as well as a case in Build.
    static const std::shared_ptr<const Mesh> meshes[] = {
        std::make_shared<const Mesh>(Build(CreatureShape::Beetle)),
        std::make_shared<const Mesh>(Build(CreatureShape::BeetleMarkings)),
        std::make_shared<const Mesh>(Build(CreatureShape::Cat)),
        std::make_shared<const Mesh>(Build(CreatureShape::CatMarkings)),
    };
    const auto index = static_cast<std::size_t>(shape);
    // An index past the end falls back to the beetle, the same choice as Build's default.
    return index < std::size(meshes) ? meshes[index] : meshes[0];
}

}  // namespace engine
