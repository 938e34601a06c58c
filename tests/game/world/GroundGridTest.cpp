/*
 * Runs small scripts of inserts, moves and removals against a grid and checks which ids a search
 * by centre and radius then finds. Each row of one table holds the script, the search and the
 * expected ids. The test plays the steps in order into a grid of its own and searches once, after
 * the last step, so a row tells nothing of the states in between. The rows lean on cell borders,
 * negative places and values that are not finite.
 */
#include "game/world/GroundGrid.h"

#include <gmock/gmock.h>

#include <limits>

namespace tolvaris {
namespace {

using testing::UnorderedElementsAreArray;

// Starts from an empty vector on each call, so what comes back is this search's finds alone.
std::vector<GroundGrid::Id> Near(const GroundGrid& grid, Vec3 centre, float radius) {
    std::vector<GroundGrid::Id> found;
    grid.Query(centre, radius, found);
    return found;
}

// Remove reads only the id, so its rows leave the position at its default.
struct Step {
    enum { Insert, Move, Remove } action;
    GroundGrid::Id id = 0;
    Vec3 position{0};
};

// The steps run in the order given, and an id may come up in several of them. The expected ids may
// stand in any order, but an id found twice fails the case.
struct GridCase {
    std::string name;
    std::vector<Step> steps;
    Vec3 centre{0};
    float radius = 0;
    std::vector<GroundGrid::Id> expected;
};

TEST(GroundGrids, FindWhatIsNearAfterInsertsMovesAndRemovals) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Some rows are tight on purpose. From (4, 0, 4) a radius of 12.7 spans up to 16.7, just past
    // the border at 16, and the point (16, 0, 0) lies sqrt(160), about 12.65, away. Where heights
    // do not count, 3 and 4 on the ground make exactly 5, which is still found.
    const std::vector<GridCase> cases = {
        {"empty", {}, {0, 0, 0}, 100, {}},
        {"heights do not count", {{Step::Insert, 1, {3, 50, 4}}}, {0, -50, 0}, 5, {1}},
        {"the radius is reached exactly", {{Step::Insert, 1, {5, 0, 0}}}, {0, 0, 0}, 5, {1}},
        {"just beyond the radius", {{Step::Insert, 1, {5.01f, 0, 0}}}, {0, 0, 0}, 5, {}},
        // The cells are 8 across: 8 is the first point of the next cell, and -8 of the cell before the one below 0.
        {"on a cell border",
         {{Step::Insert, 1, {8, 0, 0}}, {Step::Insert, 2, {-8, 0, 0}}, {Step::Insert, 3, {7.99f, 0, -0.01f}}},
         {8, 0, 0},
         0.05f,
         {1, 3}},
        {"a search that ends on a border reaches into the next cell",
         {{Step::Insert, 1, {16, 0, 0}}, {Step::Insert, 2, {0, 0, 16}}},
         {4, 0, 4},
         12.7f,
         {1, 2}},
        {"negative places", {{Step::Insert, 1, {-20, 0, -20}}, {Step::Insert, 2, {-4, 0, -4}}}, {-19, 0, -19}, 2, {1}},
        {"moved across cells", {{Step::Insert, 1, {1, 0, 1}}, {Step::Move, 1, {41, 0, -30}}}, {40, 0, -30}, 2, {1}},
        {"not found where it left", {{Step::Insert, 1, {1, 0, 1}}, {Step::Move, 1, {41, 0, -30}}}, {1, 0, 1}, 5, {}},
        {"moved within its cell", {{Step::Insert, 1, {1, 0, 1}}, {Step::Move, 1, {2, 0, 2}}}, {2, 0, 2}, 0, {1}},
        {"removed",
         {{Step::Insert, 1, {1, 0, 1}}, {Step::Insert, 2, {1, 0, 1}}, {Step::Insert, 3, {1, 0, 1}}, {Step::Remove, 1}},
         {1, 0, 1},
         1,
         {2, 3}},
        {"removed, then moved",
         {{Step::Insert, 1, {1, 0, 1}}, {Step::Remove, 1}, {Step::Move, 1, {1, 0, 1}}},
         {1, 0, 1},
         1,
         {}},
        {"its id used again",
         {{Step::Insert, 4, {1, 0, 1}}, {Step::Remove, 4}, {Step::Insert, 4, {30, 0, 30}}},
         {30, 0, 30},
         1,
         {4}},
        {"the last of a cell moved out, and another in",
         {{Step::Insert, 1, {1, 0, 1}},
          {Step::Insert, 2, {2, 0, 2}},
          {Step::Move, 1, {20, 0, 1}},
          {Step::Move, 2, {20, 0, 2}},
          {Step::Insert, 3, {3, 0, 3}}},
         {2, 0, 2},
         30,
         {1, 2, 3}},
        {"nowhere until it is somewhere",
         {{Step::Insert, 1, {nan, 0, 0}}, {Step::Insert, 2, {std::numeric_limits<float>::infinity(), 0, 0}}},
         {0, 0, 0},
         std::numeric_limits<float>::infinity(),
         {}},
        {"found once it is somewhere", {{Step::Insert, 1, {nan, 0, 0}}, {Step::Move, 1, {3, 0, 0}}}, {0, 0, 0}, 4, {1}},
        {"a search wider than the world looks at every cell",
         {{Step::Insert, 1, {-1e6f, 0, 0}}, {Step::Insert, 2, {1e6f, 0, 1e6f}}},
         {0, 0, 0},
         1e7f,
         {1, 2}},
        {"a search from nowhere finds nothing", {{Step::Insert, 1, {0, 0, 0}}}, {nan, 0, 0}, 10, {}},
    };
    for (const GridCase& each : cases) {
        // The cell size of 8 is what puts the border rows on a border; with another size they
        // would still run but no longer test one.
        GroundGrid grid(8);
        for (const Step& step : each.steps) {
            switch (step.action) {
            case Step::Insert: grid.Insert(step.id, step.position); break;
            case Step::Move: grid.Move(step.id, step.position); break;
            case Step::Remove: grid.Remove(step.id); break;
            }
        }
        EXPECT_THAT(Near(grid, each.centre, each.radius), UnorderedElementsAreArray(each.expected)) << each.name;
    }
}

} // namespace
} // namespace tolvaris
