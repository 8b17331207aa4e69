#pragma once

#include "engine/math/MathTypes.h"

#include <vector>

namespace autoplay {

// The solid surfaces a navigation mesh is built from: a triangle soup in world space, metres.
// Triangles wind counter-clockwise seen from outside, as Recast reads them (an upward face then
// counts as ground).
struct NavGeometry {
    std::vector<engine::Vector3> vertices;
    // Three vertex indices per triangle.
    std::vector<int> triangles;

    // A box of `size` around `center` in the local space that `toWorld` places in the world.
    void AddBox(const engine::Matrix4& toWorld, const engine::Vector3& center, const engine::Vector3& size);
    bool Empty() const { return triangles.empty(); }
};

}  // namespace autoplay
