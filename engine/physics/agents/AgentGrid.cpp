/*
 * Sorts points or boxes into the cells of a uniform grid by counting. Lay or LayLike fixes the
 * layout first; a fill then counts entries per cell, sums the counts into run starts and writes
 * the indices. Each fill replaces the previous contents, and a new layout needs a new fill before
 * cells are read.
 */
#include "engine/physics/agents/AgentGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AgentGrid::Lay(const Vector2* points, int count, float cell, int maxCells) {
    Vector2 low(0.0f), high(0.0f);
    if (count > 0) low = high = points[0];
    for (int i = 1; i < count; ++i) {
        low = glm::min(low, points[i]);
        high = glm::max(high, points[i]);
    }
    const Vector2 span = high - low;
    cell_ = std::max(cell, 1.0e-3f);
    // Points spread far apart would make a grid mostly of empty cells: coarser cells instead.
    const float area = (span.x / cell_ + 1.0f) * (span.y / cell_ + 1.0f);
    // The limit is approximate because the extra cell per axis does not shrink: with maxCells 100
    // and cell 1, a 19 by 19 span gives 10 by 10 cells, but 199 by 0 gives 141.
    if (area > static_cast<float>(maxCells)) cell_ *= std::sqrt(area / static_cast<float>(maxCells));
    inverse_ = 1.0f / cell_;
    origin_ = low;
    width_ = std::max(1, static_cast<int>(span.x * inverse_) + 1);
    depth_ = std::max(1, static_cast<int>(span.y * inverse_) + 1);
}

void AgentGrid::LayLike(const AgentGrid& other) {
    origin_ = other.origin_;
    cell_ = other.cell_;
    inverse_ = other.inverse_;
    width_ = other.width_;
    depth_ = other.depth_;
}

void AgentGrid::FillPoints(const Vector2* points, int count) {
    const int cells = width_ * depth_;
    starts_.assign(static_cast<std::size_t>(cells) + 1, 0);
    // Counting one slot late lets the sum yield starts: counts 2, 0, 3 become 0, 2, 2, 5.
    for (int i = 0; i < count; ++i) ++starts_[Cell(CellX(points[i].x), CellZ(points[i].y)) + 1];
    for (int c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
    items_.resize(static_cast<std::size_t>(count));
    // In index order within each cell.
    fill_.assign(starts_.begin(), starts_.end() - 1);
    for (int i = 0; i < count; ++i) items_[fill_[Cell(CellX(points[i].x), CellZ(points[i].y))]++] = i;
}

void AgentGrid::FillBoxes(const Vector2* mins, const Vector2* maxs, const std::int32_t* ids, int count,
                          float margin) {
    const int cells = width_ * depth_;
    starts_.assign(static_cast<std::size_t>(cells) + 1, 0);
    // Both passes must visit identical cells, or writes would overrun the counted runs. Clamping
    // puts boxes outside the grid into border cells.
    auto each = [&](int i, auto&& visit) {
        const int x0 = CellX(mins[i].x - margin), x1 = CellX(maxs[i].x + margin);
        const int z0 = CellZ(mins[i].y - margin), z1 = CellZ(maxs[i].y + margin);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) visit(Cell(x, z));
    };
    for (int i = 0; i < count; ++i) each(i, [&](int c) { ++starts_[c + 1]; });
    for (int c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
    items_.resize(static_cast<std::size_t>(starts_[cells]));
    fill_.assign(starts_.begin(), starts_.end() - 1);
    for (int i = 0; i < count; ++i) each(i, [&](int c) { items_[fill_[c]++] = ids[i]; });
}

}  // namespace engine
