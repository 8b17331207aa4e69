#pragma once

#include "app/autoplay/NavGeometry.h"
#include "engine/math/MathTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace autoplay {

// Where one upright walker can go: a navigation mesh built with Recast from the level's solid
// surfaces, and paths over it found with Detour. Built once per layout of the level's obstacles;
// queries allocate nothing beyond the path they return.
class NavMesh {
public:
    // The walker and the grid, in metres and degrees.
    struct Settings {
        // Horizontal and vertical size of the voxels the surfaces are sampled into.
        float cellSize = 0.15f;
        float cellHeight = 0.05f;
        // How far from walls the walker's centre keeps: the leader's body and the ants round it.
        float agentRadius = 0.45f;
        float agentHeight = 0.6f;
        // The highest step it walks up.
        float agentClimb = 0.2f;
        float maxSlope = 40.0f;
    };

    // A way from one point to another over the mesh.
    struct Path {
        // The turning points after the start, the last one the end.
        std::vector<engine::Vector3> corners;
        // The end is the point asked for (within the query's tolerance), not only the nearest
        // point that can be reached.
        bool complete = false;
        // Metres along the corners from `from`.
        float Length(const engine::Vector3& from) const;
    };

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh; false with the reason in `error` when there is no walkable surface or a
    // build step fails. A failed build leaves no mesh.
    bool Build(const NavGeometry& geometry, const Settings& settings, std::string& error);
    bool Ready() const;
    const Settings& GetSettings() const { return settings_; }

    // The point of the mesh nearest `point`, no farther than `tolerance` metres sideways (and a
    // metre up or down); none when the mesh has nothing there.
    std::optional<engine::Vector3> Nearest(const engine::Vector3& point, float tolerance) const;

    // The path from `from` to `to`. A point off the mesh counts from the mesh point nearest it
    // within `tolerance`; without one there is no path (no corners, not complete). When `to`
    // cannot be reached the path ends as near to it as the mesh allows, not complete.
    Path FindPath(const engine::Vector3& from, const engine::Vector3& to, float tolerance) const;

private:
    struct Detour;
    Settings settings_;
    std::unique_ptr<Detour> detour_;
};

}  // namespace autoplay
