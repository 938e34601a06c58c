#pragma once

#include "engine/platform/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tolvaris {

/// Boxes sorted into square columns over the ground, so that a ray visits only the columns that it crosses, nearest
/// first. Heights are left out: a box stands in every column that its ground rectangle touches. A box that is too
/// large, or that reaches past the grid, is refused, and the caller keeps it apart.
class RayGrid {
public:
    using Id = std::uint32_t;

    static constexpr float cellSize = 4;
    /// Columns along each axis, around the origin.
    static constexpr int side = 256;
    /// A box that would stand in more columns than this is refused.
    static constexpr int mostCells = 64;

    /// The caller chooses the ids, which should be small numbers. An id that is in the grid already is moved. False,
    /// and the id is not in the grid, when the box is refused or not made of finite numbers.
    bool Insert(Id id, Vec3 low, Vec3 high);
    /// Does nothing for an id that is not in the grid.
    void Remove(Id id);

    /// Calls `visit(ids)` with the ids in each column that the ray crosses within `length`, in the order it enters
    /// them. `visit` gives the length that still matters, at most `length`: the walk stops before a column that the ray
    /// enters beyond it. `direction` is of length 1.
    template <class Visit>
    void Walk(Vec3 origin, Vec3 direction, float length, Visit&& visit) const;

    /// Room for rounding in the distances of a walk: a column entered within this much beyond the length that
    /// matters is still visited.
    static float Slack(float distance) { return 1e-3f + 1e-5f * distance; }

private:
    static constexpr float lowest = -cellSize * side / 2;
    static constexpr float highest = cellSize * side / 2;

    struct Placement {
        std::int32_t lowX = 0, lowZ = 0, highX = -1, highZ = -1;
        bool IsPlaced() const { return lowX <= highX; }
    };

    /// Columns along each side of a tile. A tile's columns are made when a box first stands in one of them, so that a
    /// zone keeps only the few tiles that it covers.
    static constexpr int tileSide = 16;
    static constexpr int tiles = side / tileSide;
    using Tile = std::array<std::vector<Id>, static_cast<std::size_t>(tileSide) * tileSide>;

    static std::size_t TileIndex(int x, int z) {
        return static_cast<std::size_t>(z / tileSide) * tiles + static_cast<std::size_t>(x / tileSide);
    }
    static std::size_t InTile(int x, int z) {
        return static_cast<std::size_t>(z % tileSide) * tileSide + static_cast<std::size_t>(x % tileSide);
    }
    std::span<const Id> Cell(int x, int z) const {
        if (tileColumns.empty())
            return {};
        const Tile* const tile = tileColumns[TileIndex(x, z)].get();
        return tile ? std::span<const Id>((*tile)[InTile(x, z)]) : std::span<const Id>();
    }
    std::vector<Id>& MadeCell(int x, int z);

    /// Made on the first insertion; a tile stays once made.
    std::vector<std::unique_ptr<Tile>> tileColumns;
    std::vector<Placement> placements;
};

template <class Visit>
void RayGrid::Walk(Vec3 origin, Vec3 direction, float length, Visit&& visit) const {
    // Where the ray runs within the grid.
    float start = 0;
    float end = length;
    for (const int axis : {0, 2}) {
        if (direction[axis] == 0) {
            if (!(origin[axis] >= lowest && origin[axis] < highest))
                return;
            continue;
        }
        const float toLow = (lowest - origin[axis]) / direction[axis];
        const float toHigh = (highest - origin[axis]) / direction[axis];
        start = std::max(start, std::min(toLow, toHigh));
        end = std::min(end, std::max(toLow, toHigh));
    }
    if (!(start <= end + Slack(end)))
        return;

    const auto column = [](float coordinate) {
        return std::clamp(static_cast<int>(std::floor((coordinate - lowest) / cellSize)), 0, side - 1);
    };
    const Vec3 first = origin + direction * start;
    int cell[2] = {column(first.x), column(first.z)};
    int step[2] = {0, 0};
    // Where the ray leaves the column along x and along z, worked out afresh at each step so that no rounding adds up.
    float next[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    const auto leave = [&](int i) {
        const float boundary = lowest + static_cast<float>(cell[i] + (step[i] > 0 ? 1 : 0)) * cellSize;
        next[i] = (boundary - origin[i * 2]) / direction[i * 2];
    };
    for (int i = 0; i < 2; ++i) {
        if (direction[i * 2] != 0) {
            step[i] = direction[i * 2] > 0 ? 1 : -1;
            leave(i);
        }
    }

    float limit = visit(Cell(cell[0], cell[1]));
    for (;;) {
        const int i = next[0] <= next[1] ? 0 : 1;
        // A ray that runs straight up or down stays in its column.
        if (step[i] == 0 || next[i] > limit + Slack(limit))
            return;
        cell[i] += step[i];
        if (cell[i] < 0 || cell[i] >= side)
            return;
        leave(i);
        limit = visit(Cell(cell[0], cell[1]));
    }
}

} // namespace tolvaris
