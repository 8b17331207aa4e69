/*
 * Checks the geometry the engine builds: stock primitives, meshes made from raw vertex lists, and
 * the ant model. InsideOutTriangles compares winding with stored normals, and BoundsOf gives the
 * extents that the size and symmetry checks read. Builds that must be refused run under a log
 * capture, so a null result is tied to the message that explains it. Copies must keep the geometry
 * but get a fresh id. The ant test also decodes the uvs, which hold a part number in x and a
 * position along that part in y.
 */
#include "engine/core/LogCapture.h"
#include "engine/render/AntMesh.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// How many triangles face away from their own vertex normals (inside out), ignoring slivers.
int InsideOutTriangles(const Mesh& mesh) {
    // The edges are crossed as (c - a) x (b - a), the reverse of the common order, so swapping
    // them would flip the verdict for each triangle. For the roof triangle 0, 1, 4 further down
    // this gives (-1, 1, 0), up and outward from the left slope.
    int wrong = 0;
    // Testing t + 2 against the size leaves out an incomplete last triple and, unlike size() - 2,
    // cannot wrap around when there are no indices.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const Vector3 face =
            glm::cross(mesh.positions[c] - mesh.positions[a], mesh.positions[b] - mesh.positions[a]);
        // The cross product's length is twice the triangle's area; near zero its direction is only
        // rounding noise.
        if (glm::length(face) < 1e-7f) continue;  // the poles' zero-area triangles
        const Vector3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        // Only the sign matters, so neither vector is normalised. A face at right angles to its
        // normals, or one whose normals cancel out, counts as wrong too.
        if (glm::dot(face, normals) <= 0.0f) ++wrong;
    }
    return wrong;
}

// Starts inverted, so the first vertex replaces both corners; a mesh without positions keeps min
// above max. The upper corner needs lowest(), because min() for a float is the smallest positive
// value and would hide negative coordinates.
struct Bounds {
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{std::numeric_limits<float>::lowest()};
};
Bounds BoundsOf(const Mesh& mesh) {
    Bounds bounds;
    for (const Vector3& p : mesh.positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

TEST(MeshBuildTest, PrimitivesAreClosedValidFrontFacingAndSized) {
    struct Case {
        const char* name;
        engine::PrimitiveType type;
        Vector3 size;  // of the bounding box
    } const cases[] = {
        {"Box", engine::PrimitiveType::Box, {1, 1, 1}},
        {"Plane", engine::PrimitiveType::Plane, {10, 0, 10}},
        {"Sphere", engine::PrimitiveType::Sphere, {1, 1, 1}},
        {"Capsule", engine::PrimitiveType::Capsule, {1, 2, 1}},
        {"Cylinder", engine::PrimitiveType::Cylinder, {1, 2, 1}},
        {"Quad", engine::PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<const Mesh> mesh = Mesh::Primitive(c.type);
        std::string problem;
        EXPECT_TRUE(mesh->IsValid(&problem)) << problem;
        EXPECT_FALSE(mesh->indices.empty());
        // Shared pointers compare by address, so a second request must return the very same mesh
        // and not an equal one.
        EXPECT_EQ(mesh, Mesh::Primitive(c.type));
        EXPECT_EQ(InsideOutTriangles(*mesh), 0);
        const Bounds bounds = BoundsOf(*mesh);
        for (int axis = 0; axis < 3; ++axis) {
            // Size and centring are checked apart: a box from 0 to 1 would pass the first with 1 -
            // 0 = 1 but fail the second with 1 + 0 = 1.
            EXPECT_NEAR(bounds.max[axis] - bounds.min[axis], c.size[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(bounds.max[axis] + bounds.min[axis], 0.0f, 1e-4f) << "centred, axis " << axis;
        }
        for (const Vector3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
    // The quad faces a camera looking along +Z.
    EXPECT_EQ(Mesh::Quad().normals[0], Vector3(0, 0, -1));
    // A capsule shorter than its two hemispheres is a sphere, not a turned-out shape.
    EXPECT_EQ(InsideOutTriangles(Mesh::Capsule(0.5f, 0.2f)), 0);
    // The top must sit at 0.5, the first argument, although the second is only 0.2: the round ends
    // are not squashed to fit.
    EXPECT_NEAR(BoundsOf(Mesh::Capsule(0.5f, 0.2f)).max.y, 0.5f, 1e-4f);
}

TEST(MeshBuildTest, BuildRefusesWhatCannotBeDrawnAndSaysWhy) {
    const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    // Both triangles share the diagonal 0-2 and use vertices 0 to 3, so 4 is the first index out
    // of range for the square.
    const std::vector<std::uint32_t> twoTriangles = {0, 2, 1, 0, 3, 2};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<Vector3> positions;
        std::vector<Vector2> uvs;
        std::vector<std::uint32_t> triangles;
        std::vector<Vector3> normals;
        const char* logged;  // in the log line; null when the mesh is built
    } const cases[] = {
        {"uvs and normals left out", square, {}, twoTriangles, {}, nullptr},
        {"everything given", square, std::vector<Vector2>(4), twoTriangles,
         std::vector<Vector3>(4, {0, 1, 0}), nullptr},
        {"no triangles at all", square, {}, {}, {}, nullptr},
        {"an index past the vertices", square, {}, {0, 2, 1, 0, 4, 2}, {}, "names vertex 4"},
        {"indices not in threes", square, {}, {0, 2, 1, 0}, {}, "three per triangle"},
        {"fewer uvs than vertices",
         square,
         std::vector<Vector2>(3),
         twoTriangles,
         {},
         "3 uvs for 4 vertices"},
        {"more normals than vertices",
         square,
         {},
         twoTriangles,
         std::vector<Vector3>(5, {0, 1, 0}),
         "5 normals for 4 vertices"},
        {"a position that is not a number",
         {{0, 0, 0}, {1, 0, 0}, {nan, 0, 1}},
         {},
         {0, 2, 1},
         {},
         "position 2"},
        {"a uv that is not a number",
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
         {{0, 0}, {nan, 0}, {0, 0}},
         {0, 2, 1},
         {},
         "uv 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop and before Build, so the exact counts of 0 or 1 errors below belong
        // to this case alone.
        engine::LogCapture log;
        const std::shared_ptr<const Mesh> mesh = Mesh::Build(c.positions, c.uvs, c.triangles, c.normals);
        if (c.logged == nullptr) {
            ASSERT_NE(mesh, nullptr);
            EXPECT_TRUE(mesh->IsValid());
            // For the rows that pass no uvs, Build must fill in one per vertex: 4 for the square.
            EXPECT_EQ(mesh->uvs.size(), c.positions.size());
            EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
        } else {
            EXPECT_EQ(mesh, nullptr);
            // Must stay an ASSERT: the next message reads the first log line, which exists only if
            // something was logged.
            ASSERT_EQ(log.Count(engine::Log::Level::Error), 1u);
            EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0].text;
        }
    }
}

TEST(MeshBuildTest, NormalsLeftOutFaceTheFrontOfTheTriangles) {
    // A roof of two slopes, wound counter-clockwise seen from above: the ridge vertices are shared.
    const std::vector<Vector3> roof = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 1}, {0, 1, 1}, {1, 0, 1}};
    const std::shared_ptr<const Mesh> mesh = Mesh::Build(roof, {}, {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4});
    ASSERT_NE(mesh, nullptr);
    // A 45 degree slope has a unit normal with two equal parts, each the root of one half, about
    // 0.707.
    const float s = std::sqrt(0.5f);
    EXPECT_NEAR(glm::distance(mesh->normals[0], Vector3(-s, s, 0)), 0.0f, 1e-5f);  // left slope only
    EXPECT_NEAR(glm::distance(mesh->normals[2], Vector3(s, s, 0)), 0.0f, 1e-5f);   // right slope only
    // On the ridge, each face counts by its area: vertex 1 is in two right faces and one left one.
    EXPECT_NEAR(glm::distance(mesh->normals[1], glm::normalize(Vector3(1, 3, 0))), 0.0f, 1e-5f);
    // Vertex 4 mirrors vertex 1: two left faces and one right add up to 2 * (-1, 1, 0) + (1, 1, 0)
    // = (-1, 3, 0).
    EXPECT_NEAR(glm::distance(mesh->normals[4], glm::normalize(Vector3(-1, 3, 0))), 0.0f, 1e-5f);
    EXPECT_EQ(InsideOutTriangles(*mesh), 0);

    // Worked out again for a primitive, they agree with the ones it was made with.
    Mesh sphere = Mesh::Sphere(1.0f, 12, 8);
    // Has to be a copy, since ComputeNormals overwrites the normals in place.
    const std::vector<Vector3> given = sphere.normals;
    sphere.ComputeNormals();
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (std::abs(given[i].y) > 0.99f) continue;  // the poles' seam vertices touch slivers only
        // A dot product of 0.95 allows about 18 degrees between the two, because flat facets on a
        // 12 by 8 sphere only approximate the round surface.
        EXPECT_GT(glm::dot(given[i], sphere.normals[i]), 0.95f) << "vertex " << i;
    }
}

// An id names one object and not its contents: copying, moving and assigning must not carry it
// over, though the positions do come across.
TEST(MeshBuildTest, EveryMeshMadeOrCopiedHasItsOwnId) {
    Mesh a = Mesh::Box();
    const Mesh copy = a;
    const Mesh moved = std::move(a);
    Mesh assigned;
    assigned = copy;
    EXPECT_NE(copy.Id(), a.Id());
    EXPECT_NE(moved.Id(), copy.Id());
    EXPECT_NE(assigned.Id(), copy.Id());
    EXPECT_EQ(assigned.positions, copy.positions);
    // A refused index is named by the renderer's own check too.
    Mesh broken = Mesh::Box();
    // Far beyond the box's vertex count, and distinctive enough to search for in the problem text.
    broken.indices[4] = 9999;
    std::string problem;
    EXPECT_FALSE(broken.IsValid(&problem));
    EXPECT_NE(problem.find("9999"), std::string::npos);
}

TEST(MeshBuildTest, TheAntIsAboutHalfAMetreLongFacesZAndStandsOnTheGround) {
    const Mesh ant = engine::AntMesh::Build();
    ASSERT_TRUE(ant.IsValid());
    EXPECT_EQ(InsideOutTriangles(ant), 0);
    EXPECT_LT(ant.indices.size() / 3, 1500u) << "low-poly: ten thousand of them draw every frame";
    const Bounds bounds = BoundsOf(ant);
    // Accepts lengths from 0.44 to 0.56 along Z.
    EXPECT_NEAR(bounds.max.z - bounds.min.z, 0.5f, 0.06f);
    EXPECT_NEAR(bounds.min.y, 0.0f, 0.002f);
    EXPECT_NEAR(bounds.max.x + bounds.min.x, 0.0f, 1e-4f) << "left and right mirror";

    // Every vertex carries a known part; the head is in front, the abdomen behind, legs on both sides.
    int legs[engine::AntMesh::kLegCount] = {};
    double headZ = 0, abdomenZ = 0;
    int head = 0, abdomen = 0, mandibles = 0, antennae = 0;
    for (std::size_t i = 0; i < ant.positions.size(); ++i) {
        // The part number is stored as a float; adding a half before the cast rounds it, so 1.9999
        // gives 2 and not 1.
        const int part = static_cast<int>(ant.uvs[i].x + 0.5f);
        const float along = ant.uvs[i].y;
        ASSERT_GE(along, 0.0f);
        ASSERT_LE(along, 1.0f);
        // Leg numbers run on from FirstLeg, one for each leg, so they are handled here and never
        // reach the switch, whose default rejects unknown parts.
        if (part >= engine::AntMesh::FirstLeg) {
            const int leg = part - engine::AntMesh::FirstLeg;
            // Guards the array write that follows; an EXPECT would carry on and write past the end
            // of legs.
            ASSERT_LT(leg, engine::AntMesh::kLegCount);
            ++legs[leg];
            // Tests both directions at once: legs 0 to 2 must lie strictly below zero in x, and
            // the others must not.
            EXPECT_EQ(ant.positions[i].x < 0.0f, leg < 3) << "left legs are 0..2, at -X";
            continue;
        }
        switch (part) {
            case engine::AntMesh::Head:
                headZ += ant.positions[i].z;
                ++head;
                break;
            case engine::AntMesh::Abdomen:
                abdomenZ += ant.positions[i].z;
                ++abdomen;
                break;
            case engine::AntMesh::LeftMandible:
            case engine::AntMesh::RightMandible:
                ++mandibles;
                break;
            case engine::AntMesh::Antenna:
                ++antennae;
                break;
            case engine::AntMesh::Thorax:
                break;
            default:
                FAIL() << "unknown part " << part;
        }
    }
    for (int count : legs) EXPECT_GT(count, 0);
    EXPECT_GT(mandibles, 0);
    EXPECT_GT(antennae, 0);
    // The averages below divide by these counts, so the test stops here if either part has no
    // vertices.
    ASSERT_GT(head, 0);
    ASSERT_GT(abdomen, 0);
    // Average z over the part's vertices, so one stray vertex does not decide which end is the
    // front.
    EXPECT_GT(headZ / head, 0.1);
    EXPECT_LT(abdomenZ / abdomen, -0.1);
    EXPECT_EQ(engine::AntMesh::Shared(), engine::AntMesh::Shared());
}

}  // namespace
