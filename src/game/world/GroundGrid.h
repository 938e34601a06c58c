#pragma once

#include "engine/platform/Math.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tolvaris {

/// Points on the ground, sorted into square cells, so that those near a place are found without looking at the
/// others. Heights are left out: two points are as near as they are along x and z. A point whose place is not a finite
/// number lies in no cell and is never found.
class GroundGrid {
public:
    using Id = std::uint32_t;

    explicit GroundGrid(float cellSize) : inverseCellSize(1 / cellSize) {}

    /// The caller chooses the ids, which should be small numbers: a table holds one row for each up to the largest.
    /// An id that is in the grid already is moved.
    void Insert(Id id, Vec3 position);
    /// Costs no more than a few comparisons while the point stays in its cell.
    void Move(Id id, Vec3 position) {
        if (!Contains(id))
            return;
        if (Point& point = points[id]; IsInCell(point, position))
            point.position = position;
        else
            Relocate(id, position);
    }
    /// Does nothing for an id that is not in the grid.
    void Remove(Id id);
    bool Contains(Id id) const { return id < points.size() && points[id].isUsed; }
    /// Where it was last put.
    Vec3 PositionOf(Id id) const { return points[id].position; }

    /// Appends every point whose ground distance from `centre` is at most `radius`, cell by cell, in no set order.
    void Query(Vec3 centre, float radius, std::vector<Id>& found) const;

private:
    using CellKey = std::int64_t;
    static constexpr CellKey nowhere = INT64_MIN;

    struct Point {
        Vec3 position{0};
        /// The columns of its cell along x and z, so that a move within the cell is told by comparisons alone.
        float columnX = 0, columnZ = 0;
        CellKey cell = nowhere;
        /// Where it stands in its cell's list.
        std::uint32_t slot = 0;
        bool isUsed = false;
    };

    /// The cell's column along one axis, kept in a range where the cells of a search can be counted.
    float Column(float coordinate) const;
    CellKey KeyOf(Vec3 position) const;
    bool IsInCell(const Point& point, Vec3 position) const {
        // As Column has it: within the column when the scaled coordinate's floor is the column. False for a point
        // that is nowhere, whose columns are not numbers.
        const float x = position.x * inverseCellSize, z = position.z * inverseCellSize;
        return x >= point.columnX && x < point.columnX + 1 && z >= point.columnZ && z < point.columnZ + 1;
    }
    void Relocate(Id id, Vec3 position);
    static CellKey Key(std::int32_t x, std::int32_t z);
    void Enter(Id id, Vec3 position);
    void Leave(Id id);
    void CollectCell(const std::vector<Id>& cell, Vec3 centre, float radiusSq, std::vector<Id>& found) const;

    float inverseCellSize;
    std::vector<Point> points;
    std::unordered_map<CellKey, std::vector<Id>> cells;
};

} // namespace tolvaris
