#include "app/autoplay/NavGeometry.h"
#include "app/autoplay/NavMesh.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace {

using autoplay::NavGeometry;
using autoplay::NavMesh;
using engine::Vector3;

// A 20 m square floor, its top at y = 0, with the boxes given as (centre, size).
NavGeometry Floor(std::initializer_list<std::pair<Vector3, Vector3>> boxes) {
    NavGeometry geometry;
    geometry.AddBox(engine::Matrix4(1.0f), {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    for (const auto& [center, size] : boxes) geometry.AddBox(engine::Matrix4(1.0f), center, size);
    return geometry;
}

TEST(NavMeshTest, AnOpenFloorIsCrossedInAStraightLine) {
    NavMesh mesh;
    std::string error;
    ASSERT_TRUE(mesh.Build(Floor({}), NavMesh::Settings{}, error)) << error;
    const NavMesh::Path path = mesh.FindPath({0, 0, -6}, {0, 0, 6}, 1.0f);
    ASSERT_TRUE(path.complete);
    ASSERT_EQ(path.corners.size(), 1u);
    EXPECT_NEAR(path.Length({0, 0, -6}), 12.0f, 0.2f);
}

TEST(NavMeshTest, AWallIsWalkedRoundThroughItsGap) {
    // A wall across the floor from x = -10 to x = 6, leaving a gap on the right.
    NavMesh mesh;
    std::string error;
    ASSERT_TRUE(mesh.Build(Floor({{{-2, 0.5f, 0}, {16, 1, 0.5f}}}), NavMesh::Settings{}, error)) << error;
    const NavMesh::Path path = mesh.FindPath({0, 0, -6}, {0, 0, 6}, 1.0f);
    ASSERT_TRUE(path.complete);
    ASSERT_GE(path.corners.size(), 2u);
    // Every turn keeps right of the wall's end, and the way is longer than the straight line.
    bool throughGap = false;
    for (const Vector3& corner : path.corners)
        throughGap = throughGap || (corner.x > 6.0f && std::abs(corner.z) < 1.0f);
    EXPECT_TRUE(throughGap);
    EXPECT_GT(path.Length({0, 0, -6}), 16.0f);
}

TEST(NavMeshTest, AnEnclosedPlaceCannotBeReached) {
    // A pen of four walls round (0, 0, 6).
    NavMesh mesh;
    std::string error;
    ASSERT_TRUE(mesh.Build(Floor({{{0, 0.5f, 4}, {4.5f, 1, 0.5f}},
                                  {{0, 0.5f, 8}, {4.5f, 1, 0.5f}},
                                  {{-2, 0.5f, 6}, {0.5f, 1, 4.5f}},
                                  {{2, 0.5f, 6}, {0.5f, 1, 4.5f}}}),
                           NavMesh::Settings{}, error))
        << error;
    const NavMesh::Path path = mesh.FindPath({0, 0, -6}, {0, 0, 6}, 1.0f);
    EXPECT_FALSE(path.complete);
    // The top of a wall is no place to walk to either.
    EXPECT_FALSE(mesh.FindPath({0, 0, -6}, {0, 1, 4}, 0.2f).complete);
}

TEST(NavMeshTest, NoSurfaceIsAnErrorAndLeavesNoMesh) {
    NavMesh mesh;
    std::string error;
    EXPECT_FALSE(mesh.Build(NavGeometry{}, NavMesh::Settings{}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(mesh.Ready());
    EXPECT_FALSE(mesh.FindPath({0, 0, 0}, {1, 0, 1}, 1.0f).complete);
}

TEST(NavMeshTest, ARotatedAndScaledBoxStandsWhereItsTransformPutsIt) {
    // A unit box scaled to a 16 m wall and turned 90 degrees: it now runs along z at x = 0.
    NavGeometry geometry = Floor({});
    const engine::Matrix4 place =
        glm::scale(glm::rotate(glm::translate(engine::Matrix4(1.0f), Vector3(0, 0.5f, -2)),
                               glm::radians(90.0f), Vector3(0, 1, 0)),
                   Vector3(16, 1, 0.5f));
    geometry.AddBox(place, Vector3(0.0f), Vector3(1.0f));
    NavMesh mesh;
    std::string error;
    ASSERT_TRUE(mesh.Build(geometry, NavMesh::Settings{}, error)) << error;
    const NavMesh::Path path = mesh.FindPath({-5, 0, 0}, {5, 0, 0}, 1.0f);
    ASSERT_TRUE(path.complete);
    EXPECT_GT(path.Length({-5, 0, 0}), 14.0f);
}

}  // namespace
