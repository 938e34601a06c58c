/*
 * Maps positions and cells to slots, and fits the slots to the grid data when its size changes.
 * Lookups depend on the slot count matching the data, so after a change of size GetSlot finds
 * nothing until the slots have been resized.
 */
#include "authoring/grid/Grid.h"

#include "core/Arithmetic.h"
#include "core/Errors.h"

#include <algorithm>

namespace tolvaris {

Vec2i Grid::CellCounts() const {
    // 5 by 4 points enclose 4 by 3 cells. The lower bound of 1 makes empty data give 0 cells, not
    // -1.
    return gridData ? glm::max(Vec2i(gridData->width, gridData->height), 1) - 1 : Vec2i(0);
}

Vec2i Grid::ToGridCoordinates(Vec3 worldPosition) const {
    if (cellSize == 0)
        throw InvalidOperationError("The grid has no cell size.");
    const Vec3 cells = Object().InverseTransformPoint(worldPosition) / cellSize;
    return {SaturateCast<int>(cells.x), SaturateCast<int>(cells.z)};
}

bool Grid::IsSlotsValid() const {
    return gridData && std::ssize(slots) == std::int64_t{CellCounts().x} * CellCounts().y;
}

void Grid::ResizeSlotsToMatchGridData() {
    if (!gridData || IsSlotsValid())
        return;
    const std::vector<Slot> oldSlots = std::exchange(slots, {});
    for (const Point& cell : MakePoints(CellCounts().x, CellCounts().y))
        slots.push_back({.gridPosition = {cell.x, cell.y}});

    // GetSlot works here because the loop above has already made the slots valid.
    for (const Slot& old : oldSlots)
        if (Slot* const slot = GetSlot(old.gridPosition.x, old.gridPosition.y); slot && old.tile)
            *slot = old;
    // Several slots can share one tile, so it goes only when no new slot holds it.
    for (const Slot& old : oldSlots)
        if (old.tile &&
            std::ranges::none_of(slots, [&](const Slot& slot) { return slot.tile.Get() == old.tile.Get(); }))
            old.tile->Object().Destroy();
}

Slot* Grid::GetSlot(int x, int y) {
    const Vec2i cells = CellCounts();
    if (!IsSlotsValid() || x < 0 || y < 0 || x >= cells.x || y >= cells.y)
        return nullptr;
    // Rows follow each other: with 4 cells a row, cell (1, 2) is slot 9.
    return &At(slots, x + std::int64_t{y} * cells.x);
}

} // namespace tolvaris
