/*
 * Checks the grid from its data up to the parts placed on it. Grid data holds points, while slots
 * and parts fill the cells between them, so a grid has one slot fewer than points in each
 * direction. The tests resize both, turn a tile through its four orientations, and finally paint a
 * point with an injected click.
 */
#include "authoring/grid/Grid.h"
#include "authoring/grid/OldPart.h"
#include "tests/authoring/AuthoringFixture.h"

namespace tolvaris {
namespace {

using GridTools = AuthoringFixture;

TEST(GridData, ResizingKeepsTheOverlapOfSoundData) {
    GridData data;
    data.Resize(3, 2);
    data.SetPoint(1, 1, {1, 1, 5});
    // x = 3 lies outside a width of 3 and has to be ignored. Counted row by row it would be index
    // 3, the point (0, 1), whose type is checked below.
    data.SetPoint(3, 0, {3, 0, 6});
    data.Resize(2, 3);
    EXPECT_EQ(data.GetPointType(1, 1), 5);
    EXPECT_EQ(data.GetPointType(0, 1), 0);
    EXPECT_EQ(data.GetPoint(1, 2)->y, 2);
    EXPECT_FALSE(data.GetPoint(2, 0));

    // Five points no longer fit a size of 2 by 3. Resizing such data keeps nothing, so the 5 at
    // (1, 1) is lost even though the size stays the same.
    data.points.pop_back();
    EXPECT_FALSE(data.GetPoint(1, 2));
    data.Resize(2, 3);
    EXPECT_EQ(data.GetPointType(1, 1), 0);
}

TEST_F(GridTools, ShrinkingAGridDestroysOnlyTheTilesLeftWithoutASlot) {
    Load(R"(<Object position="10 0 0"><Add component="Grid" cellSize="2"/></Object>
            <Object name="Long"><Tile/></Object><Object name="Corner"><Tile/></Object>)");
    auto& grid = First<Grid>();
    // Relative to the grid at x = 10 with cells of 2, the position is (-0.5, 2.5) cells, and the
    // result is (0, 2), not (-1, 2).
    EXPECT_EQ(grid.ToGridCoordinates({9, 0, 5}), Vec2i(0, 2));
    EXPECT_FALSE(grid.GetSlot(0, 0));

    const auto data = std::make_shared<GridData>();
    grid.gridData = data;
    data->Resize(3, 5);
    grid.ResizeSlotsToMatchGridData();
    EXPECT_FALSE(grid.GetSlot(2, 0));
    // 3 by 5 points make 2 by 4 slots, stored row by row: 1 + 3 * 2 = 7.
    ASSERT_EQ(grid.GetSlot(1, 3), &grid.slots.at(7));
    grid.GetSlot(1, 3)->tile = Find("Corner")->GetComponent<Tile>();
    grid.GetSlot(0, 2)->tile = grid.GetSlot(0, 3)->tile = Find("Long")->GetComponent<Tile>();

    // 4 by 4 points leave 3 by 3 slots, so row 3 goes. Corner stood only there, while Long still
    // has its slot at (0, 2).
    data->Resize(4, 4);
    grid.ResizeSlotsToMatchGridData();
    EXPECT_FALSE(Find("Corner"));
    EXPECT_EQ(&grid.GetSlot(0, 2)->tile->Object(), Find("Long"));
}

TEST_F(GridTools, ATurnedTileFindsEachOfItsPoints) {
    using enum TileOrientation;
    Load(R"(<Object><Tile size="3 2"/></Object>)");
    auto& tile = First<Tile>();
    tile.ResetPoints();
    // The offset moves the turned points back to coordinates from zero up. A half turn of a 3 by 2
    // tile takes (0, 0) to (2, 1).
    const std::pair<TileOrientation, Vec2i> offsets[] = {
        {CW0, {0, 0}}, {CW90, {0, 2}}, {CW180, {2, 1}}, {CW270, {1, 0}}};
    for (const auto& [orientation, offset] : offsets) {
        EXPECT_EQ(tile.GetOffset(orientation), offset);
        for (const Point& point : tile.points) {
            const Vec2i turned = tile.TransformPosition({point.x, point.y}, orientation);
            EXPECT_TRUE(glm::all(glm::lessThan(turned, tile.GetRotatedSize(orientation))));
            // Compares addresses, so it must be the very same point and not just an equal one.
            EXPECT_EQ(&tile.GetPoint(turned, orientation), &point);
        }
    }
    EXPECT_THROW(tile.GetPoint({3, 0}, CW0), IndexOutOfRangeError);
}

TEST_F(GridTools, PaintingAPointTurnsACornerPartTowardItInEachOfItsCells) {
    Load(R"(<Camera position="2 10 2" rotation="90 0 0"/>
            <Template name="Flat"><Object>
              <OldPart typeTopLeft="1" typeTopRight="1" typeBottomLeft="1" typeBottomRight="1"/>
            </Object></Template>
            <Template name="Corner"><Object>
              <OldPart typeTopLeft="2" typeTopRight="1" typeBottomLeft="1" typeBottomRight="1"/>
            </Object></Template>
            <Object><GridTest countX="3" countY="3" cellSize="2" parts1="@Flat" parts4="@Corner"/></Object>)");
    engine.RunFrame();
    EXPECT_EQ(engine.Scenes().FindAll<OldPart>().size(), 4u);

    // The middle of the 600 by 600 view. The camera looks straight down from (2, 10, 2), so the
    // click meets the grid's middle point, which all four cells share.
    engine.GetPlatform().GetInput().Inject(PointerEvent{.action = PointerAction::Down, .position = {300, 300}});
    engine.RunFrame();
    const auto parts = engine.Scenes().FindAll<OldPart>();
    EXPECT_EQ(parts.size(), 4u);
    for (const Ref<OldPart>& part : parts) {
        EXPECT_EQ(part->TypeHash(), 0x02010101u);
        // The corner of type 2 is at (-1, 0, 1) in the part's own space. It meets the painted
        // point from each cell only if each part is turned differently.
        EXPECT_TRUE(IsNear(part->Object().TransformPoint({-1, 0, 1}), {2, 0, 2}));
    }
}

} // namespace
} // namespace tolvaris
