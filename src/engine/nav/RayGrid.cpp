/*
 * Keeps which boxes stand in which columns of the ground, for rays to walk through. Insert records
 * the rectangle of columns it filled, and Remove empties exactly those, so the two must agree on
 * it.
 */
#include "engine/nav/RayGrid.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {

bool RayGrid::Insert(Id id, Vec3 low, Vec3 high) {
    Remove(id);
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(low.x >= lowest && low.z >= lowest && high.x < highest && high.z < highest && low.x <= high.x &&
          low.z <= high.z))
        return false;
    const auto column = [](float coordinate) { return static_cast<int>(std::floor((coordinate - lowest) / cellSize)); };
    // From -1 to 5 along x covers columns 127 to 129. A high just below 512 can round up to column
    // 256, hence the cap.
    const Placement placement{column(low.x), column(low.z), std::min(column(high.x), side - 1),
                              std::min(column(high.z), side - 1)};
    if ((placement.highX - placement.lowX + 1) * (placement.highZ - placement.lowZ + 1) > mostCells)
        return false;

    if (placements.size() <= id)
        placements.resize(id + 1);
    placements[id] = placement;
    for (int z = placement.lowZ; z <= placement.highZ; ++z)
        for (int x = placement.lowX; x <= placement.highX; ++x)
            MadeCell(x, z).push_back(id);
    return true;
}

std::vector<RayGrid::Id>& RayGrid::MadeCell(int x, int z) {
    if (tileColumns.empty())
        tileColumns.resize(static_cast<std::size_t>(tiles) * tiles);
    std::unique_ptr<Tile>& tile = tileColumns[TileIndex(x, z)];
    if (!tile)
        tile = std::make_unique<Tile>();
    return (*tile)[InTile(x, z)];
}

void RayGrid::Remove(Id id) {
    if (id >= placements.size() || !placements[id].IsPlaced())
        return;
    const Placement placement = std::exchange(placements[id], {});
    for (int z = placement.lowZ; z <= placement.highZ; ++z) {
        for (int x = placement.lowX; x <= placement.highX; ++x) {
            // The last id takes the place of the removed one, which is quick but does not keep the
            // order within a column.
            std::vector<Id>& cell = MadeCell(x, z);
            *std::ranges::find(cell, id) = cell.back();
            cell.pop_back();
        }
    }
}

} // namespace tolvaris
