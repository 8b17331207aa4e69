/*
 * Turns a triangle soup into a mesh of walkable polygons and answers nearest-point and path
 * questions on it. Build runs the Recast stages in sequence, packs the result into a single Detour
 * tile and keeps mesh, query and filter together in detour_. That pointer is set only after the
 * last step has succeeded, so the queries need no other test of whether a mesh exists. Both
 * queries first snap their points to the mesh.
 */
#include "app/autoplay/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace autoplay {

namespace {

constexpr int kMaxPathPolygons = 512;
constexpr int kMaxCorners = 128;
constexpr unsigned short kWalkFlag = 1;
constexpr float kVerticalTolerance = 1.0f;

// Recast's intermediate results, freed together whatever step stops the build.
struct RecastBuild {
    // Stages not reached leave their pointer null, which the rcFree functions accept, so an early
    // return in Build needs no cleanup of its own.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polygons = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastBuild() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

// Converts metres to voxels. Height and radius round up and climb rounds down, so the grid errs
// towards a bigger walker with a lower step. The default settings give 0.6 / 0.05 = 12 voxels of
// height, 0.2 / 0.05 = 4 of climb and 0.45 / 0.15 = 3 cells of radius. The geometry must have a
// vertex, since the bounds start from vertices[0].
rcConfig ConfigFor(const NavMesh::Settings& settings, const NavGeometry& geometry) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / settings.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize));
    config.maxEdgeLen = static_cast<int>(12.0f / settings.cellSize);
    config.maxSimplificationError = 1.3f;
    // Region sizes are in cells. At 0.15 m a cell covers 0.0225 square metres, so 64 cells are
    // 1.44 square metres, below which an isolated region is dropped, and 400 cells are 9, below
    // which a region is merged into a neighbour where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = settings.cellSize * 6.0f;
    config.detailSampleMaxError = settings.cellHeight;
    rcCalcBounds(&geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()), config.bmin,
                 config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Recast and Detour take a point as three consecutive floats, so this relies on x, y and z lying
// side by side in Vector3.
const float* Raw(const engine::Vector3& v) { return &v.x; }

}  // namespace

struct NavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // The query refers to the mesh, so it is freed first.
    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

// Sums the straight pieces in three dimensions: from (0,0,0) over (3,0,0) to (3,0,4) is 3 + 4 = 7.
// A path without corners gives 0 even when nothing was found, so check complete before trusting a
// short length.
float NavMesh::Path::Length(const engine::Vector3& from) const {
    float length = 0.0f;
    engine::Vector3 at = from;
    for (const engine::Vector3& corner : corners) {
        length += glm::distance(at, corner);
        at = corner;
    }
    return length;
}

// Defined here, where Detour is a complete type, because the unique_ptr in the header cannot
// delete an incomplete one.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

bool NavMesh::Ready() const { return detour_ != nullptr; }

bool NavMesh::Build(const NavGeometry& geometry, const Settings& settings, std::string& error) {
    // Dropping the old mesh first means that a failure further down leaves Ready false.
    detour_.reset();
    settings_ = settings;
    if (geometry.Empty()) {
        error = "the level has no solid surface to walk on";
        return false;
    }
    rcContext context(false);
    rcConfig config = ConfigFor(settings, geometry);
    const float* vertices = Raw(geometry.vertices[0]);
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);

    RecastBuild build;
    build.solid = rcAllocHeightfield();
    if (build.solid == nullptr || !rcCreateHeightfield(&context, *build.solid, config.width, config.height,
                                                       config.bmin, config.bmax, config.cs, config.ch)) {
        error = "the height field could not be made";
        return false;
    }
    // Zero is Recast's unwalkable area. The marking step writes only to triangles within the slope
    // limit, so the others must start at zero.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount,
                            geometry.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, geometry.triangles.data(), areas.data(),
                              triangleCount, *build.solid, config.walkableClimb)) {
        error = "the surfaces could not be rasterised";
        return false;
    }
    // This filter lets the walker step onto low obstacles within its climb. It runs first so that
    // the next two can still rule out spans beside a drop or under too low a ceiling.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *build.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *build.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *build.solid);

    build.compact = rcAllocCompactHeightfield();
    // Each call needs the result of the one before, and || stops at the first failure. Eroding by
    // the radius comes before the regions are cut, so the polygons cover only where the walker's
    // centre may be and a path can treat it as a point.
    if (build.compact == nullptr ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *build.solid,
                                   *build.compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *build.compact) ||
        !rcBuildDistanceField(&context, *build.compact) ||
        !rcBuildRegions(&context, *build.compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        error = "the walkable regions could not be found";
        return false;
    }
    build.contours = rcAllocContourSet();
    build.polygons = rcAllocPolyMesh();
    build.detail = rcAllocPolyMeshDetail();
    if (build.contours == nullptr || build.polygons == nullptr || build.detail == nullptr ||
        !rcBuildContours(&context, *build.compact, config.maxSimplificationError, config.maxEdgeLen,
                         *build.contours) ||
        !rcBuildPolyMesh(&context, *build.contours, config.maxVertsPerPoly, *build.polygons) ||
        !rcBuildPolyMeshDetail(&context, *build.polygons, *build.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *build.detail)) {
        error = "the walkable polygons could not be built";
        return false;
    }
    if (build.polygons->npolys == 0) {
        error = "nowhere in the level is wide and flat enough to walk";
        return false;
    }
    // The polygon mesh comes with zero flags, and the query filter passes only polygons that share
    // a flag with it. Without this loop the queries would find nothing.
    for (int i = 0; i < build.polygons->npolys; ++i) {
        build.polygons->flags[i] = build.polygons->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = build.polygons->verts;
    params.vertCount = build.polygons->nverts;
    params.polys = build.polygons->polys;
    params.polyAreas = build.polygons->areas;
    params.polyFlags = build.polygons->flags;
    params.polyCount = build.polygons->npolys;
    params.nvp = build.polygons->nvp;
    params.detailMeshes = build.detail->meshes;
    params.detailVerts = build.detail->verts;
    params.detailVertsCount = build.detail->nverts;
    params.detailTris = build.detail->tris;
    params.detailTriCount = build.detail->ntris;
    // Detour takes these three in metres, not in the voxel counts held by config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, build.polygons->bmin);
    rcVcopy(params.bmax, build.polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the navigation mesh data could not be made (too many vertices?)";
        return false;
    }
    auto detour = std::make_unique<Detour>();
    detour->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns data once init succeeds and frees it itself; until then
    // it belongs to this function.
    if (detour->mesh == nullptr || dtStatusFailed(detour->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "the navigation mesh could not be set up";
        return false;
    }
    detour->query = dtAllocNavMeshQuery();
    if (detour->query == nullptr || dtStatusFailed(detour->query->init(detour->mesh, 2048))) {
        error = "the navigation query could not be set up";
        return false;
    }
    detour->filter.setIncludeFlags(kWalkFlag);
    detour_ = std::move(detour);
    return true;
}

std::optional<engine::Vector3> NavMesh::Nearest(const engine::Vector3& point, float tolerance) const {
    if (!detour_) return std::nullopt;
    const float extents[3] = {tolerance, kVerticalTolerance, tolerance};
    dtPolyRef ref = 0;
    engine::Vector3 nearest(0.0f);
    if (dtStatusFailed(
            detour_->query->findNearestPoly(Raw(point), extents, &detour_->filter, &ref, &nearest.x)) ||
        ref == 0) {
        return std::nullopt;
    }
    // The search box reaches farther at its corners than tolerance does, so the distance is
    // checked again as a circle. With a tolerance of 0.5, an offset of 0.4 along both x and z
    // gives 0.32 against 0.25 and is refused.
    const float dx = nearest.x - point.x, dz = nearest.z - point.z;
    if (dx * dx + dz * dz > tolerance * tolerance) return std::nullopt;
    return nearest;
}

NavMesh::Path NavMesh::FindPath(const engine::Vector3& from, const engine::Vector3& to,
                                float tolerance) const {
    Path path;
    if (!detour_) return path;
    const float extents[3] = {tolerance, kVerticalTolerance, tolerance};
    dtPolyRef startRef = 0, endRef = 0;
    engine::Vector3 start(0.0f), end(0.0f);
    dtNavMeshQuery& query = *detour_->query;
    if (dtStatusFailed(query.findNearestPoly(Raw(from), extents, &detour_->filter, &startRef, &start.x)) ||
        startRef == 0 ||
        dtStatusFailed(query.findNearestPoly(Raw(to), extents, &detour_->filter, &endRef, &end.x)) ||
        endRef == 0) {
        return path;
    }
    std::array<dtPolyRef, kMaxPathPolygons> polygons{};
    int polygonCount = 0;
    // This yields polygons, not points. A route that cannot reach the end, or needs more than
    // kMaxPathPolygons, comes back without endRef as its last polygon.
    const dtStatus found = query.findPath(startRef, endRef, Raw(start), Raw(end), &detour_->filter,
                                          polygons.data(), &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(found) || polygonCount == 0) return path;
    // A partial path stops at the polygon nearest the end; it ends at that polygon's closest point.
    const bool reachesEnd = polygons[static_cast<std::size_t>(polygonCount - 1)] == endRef;
    if (!reachesEnd) {
        query.closestPointOnPoly(polygons[static_cast<std::size_t>(polygonCount - 1)], Raw(end), &end.x,
                                 nullptr);
    }
    std::array<float, kMaxCorners * 3> corners{};
    int cornerCount = 0;
    // Pulls the route tight through the polygons, leaving corners where it turns. The end has to
    // lie on the last polygon, which is why a partial route had its end moved above.
    if (dtStatusFailed(query.findStraightPath(Raw(start), Raw(end), polygons.data(), polygonCount,
                                              corners.data(), nullptr, nullptr, &cornerCount, kMaxCorners))) {
        return path;
    }
    for (int i = 0; i < cornerCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 3;
        const engine::Vector3 corner(corners[at], corners[at + 1], corners[at + 2]);
        // The first point is the start itself.
        if (i == 0 && glm::distance(corner, start) < 1e-3f) continue;
        path.corners.push_back(corner);
    }
    // Snapping may have moved the end as far as a corner of the search box, so a route that
    // reaches endRef is complete only if the snapped end is also within tolerance sideways.
    const float dx = end.x - to.x, dz = end.z - to.z;
    path.complete =
        reachesEnd && !dtStatusDetail(found, DT_PARTIAL_RESULT) && dx * dx + dz * dz <= tolerance * tolerance;
    return path;
}

}  // namespace autoplay
