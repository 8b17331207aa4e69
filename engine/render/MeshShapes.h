#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <initializer_list>

namespace engine {

// Building blocks of the procedural creatures (the ant, the beetle, the cat): rounded bodies and
// tapering limbs. Every vertex carries its body part in uv.x and how far along a limb it lies in
// uv.y, which is what the posing shading reads (see AntMesh).
class MeshShapes {
public:
    struct Joint {
        Vector3 at;
        float radius;
        float along;  // 0 at the body .. 1 at the tip
    };

    static std::uint32_t AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal, float part,
                                   float along);
    // Adds the triangle wound so that its front faces the way its vertex normals do.
    static void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Joins two rings of `count` vertices each (starting at `a` and `b`) into a closed band.
    static void JoinRings(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t count);
    static void AddEllipsoid(Mesh& mesh, const Vector3& centre, const Vector3& radii, int segments, int rings,
                             float part);
    // A tapering tube through the joints (two at least), closed with a point at the tip; its root
    // end sits inside the body and stays open.
    static void AddLimb(Mesh& mesh, std::initializer_list<Joint> joints, float part, int sides = 5);
};

}  // namespace engine
