#pragma once

#include "authoring/grid/Tile.h"

namespace tolvaris {

/// One cell of a grid.
struct Slot {
    Vec2i gridPosition{0};
    OptionalRef<Tile> tile;
    /// The cell of the tile that covers this one.
    Vec2i tileOffset{0};
};
BOOST_DESCRIBE_STRUCT(Slot, (), (gridPosition, tile, tileOffset))

/// Lays grid data into its object's x-z plane, with a slot for each cell between the points.
/// `<Grid>` is a widget, so a scene file writes `<Add component="Grid"/>`.
class Grid final : public Component {
public:
    std::shared_ptr<const TileSet> tileSet;
    std::shared_ptr<const GridData> gridData;
    float cellSize = 0;
    /// Row by row.
    std::vector<Slot> slots;
    WeakRef<SceneObject> tilesRoot;

    /// One less than the points each way; none without data.
    Vec2i CellCounts() const;
    /// Truncates toward zero. A cell size of 0 is an InvalidOperationError.
    Vec2i ToGridCoordinates(Vec3 worldPosition) const;

    bool IsSlotsValid() const;
    /// Slots keep their tiles; a tile that is left without a slot is destroyed.
    void ResizeSlotsToMatchGridData();
    /// Null outside the grid and while the slots are not valid.
    Slot* GetSlot(int x, int y);

    SCENE_MEMBERS(Grid, Component, tileSet, gridData, cellSize, slots, tilesRoot)
};

} // namespace tolvaris
