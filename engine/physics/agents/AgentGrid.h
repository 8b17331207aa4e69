#pragma once

#include "engine/math/MathTypes.h"

#include <cstdint>
#include <vector>

namespace engine {

// A uniform grid over the ground (x, z) whose cells list indices, laid out in one array (a count
// per cell, then the indices cell by cell), so building it is two passes and finding what is near
// a point reads a few short runs. It holds points (agents) or boxes (obstacles, in every cell they
// cover); it grows to its largest size once and allocates nothing after that.
class AgentGrid {
public:
    // Cells of `cell` metres covering the points, at most about `maxCells` of them (coarser if the
    // points are spread wide).
    void Lay(const Vector2* points, int count, float cell, int maxCells);
    // Takes the layout of another grid.
    void LayLike(const AgentGrid& other);
    void FillPoints(const Vector2* points, int count);
    // Boxes, each widened by `margin`; a cell lists `ids[i]` for box i.
    void FillBoxes(const Vector2* mins, const Vector2* maxs, const std::int32_t* ids, int count,
                   float margin);

    int CellX(float x) const { return CellOf((x - origin_.x) * inverse_, width_); }
    int CellZ(float z) const { return CellOf((z - origin_.y) * inverse_, depth_); }
    int Width() const { return width_; }
    int Depth() const { return depth_; }
    float CellSize() const { return cell_; }
    // The indices in cell (cx, cz), which must be inside the grid.
    const std::int32_t* Begin(int cx, int cz) const { return items_.data() + starts_[Cell(cx, cz)]; }
    const std::int32_t* End(int cx, int cz) const { return items_.data() + starts_[Cell(cx, cz) + 1]; }
    // Where cell (cx, cz)'s run starts and ends among all the indices, cell by cell.
    std::int32_t First(int cx, int cz) const { return starts_[Cell(cx, cz)]; }
    std::int32_t Last(int cx, int cz) const { return starts_[Cell(cx, cz) + 1]; }
    // Every index, cell by cell.
    const std::vector<std::int32_t>& Items() const { return items_; }

private:
    int Cell(int cx, int cz) const { return cz * width_ + cx; }
    // The cell at `at` cells from the origin, clamped into [0, cells).
    static int CellOf(float at, int cells) {
        if (!(at > 0.0f)) return 0;
        const int cell = static_cast<int>(at < 1.0e9f ? at : 1.0e9f);
        return cell < cells - 1 ? cell : cells - 1;
    }

    Vector2 origin_{0.0f};
    float cell_ = 1.0f, inverse_ = 1.0f;
    int width_ = 1, depth_ = 1;
    std::vector<std::int32_t> starts_;
    std::vector<std::int32_t> items_;
    std::vector<std::int32_t> fill_;  // where each cell's next index goes, while filling
};

}  // namespace engine
