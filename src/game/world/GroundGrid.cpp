/*
 * Keeps each point twice: as a row in `points`, indexed by id, and as an id in the list of its
 * cell in `cells`. The row remembers the cell's key and the slot in that list, so a point is taken
 * out without a search. Enter and Leave keep the two in step, and Relocate is one after the other.
 * Query picks candidates by cell and then tests their true distance.
 */
#include "game/world/GroundGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvaris {
namespace {

/// Far beyond any zone, and small enough that a search's columns can be counted without overflow.
constexpr float farthestColumn = 1 << 29;

float GroundDistanceSq(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

} // namespace

float GroundGrid::Column(float coordinate) const {
    // Floor, unlike a plain cast, keeps the cells on either side of zero apart: with cells of 4, a
    // coordinate of -1 lies in column -1 and 9 in column 2.
    return std::clamp(std::floor(coordinate * inverseCellSize), -farthestColumn, farthestColumn);
}

GroundGrid::CellKey GroundGrid::Key(std::int32_t x, std::int32_t z) {
    // The column along x fills the upper 32 bits. Without the unsigned step a negative z would
    // spread its sign over them. The clamp in Column keeps x far from the one value that could
    // make a key equal to `nowhere`.
    return static_cast<CellKey>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
                                static_cast<std::uint32_t>(z));
}

GroundGrid::CellKey GroundGrid::KeyOf(Vec3 position) const {
    // Tested before the casts below, as turning a NaN into an integer is undefined.
    if (!std::isfinite(position.x) || !std::isfinite(position.z))
        return nowhere;
    return Key(static_cast<std::int32_t>(Column(position.x)), static_cast<std::int32_t>(Column(position.z)));
}

void GroundGrid::Insert(Id id, Vec3 position) {
    if (Contains(id)) {
        Move(id, position);
        return;
    }
    // Ids that are skipped get rows too, which stay unused until they are inserted.
    if (id >= points.size())
        points.resize(static_cast<std::size_t>(id) + 1);
    points[id].isUsed = true;
    Enter(id, position);
}

void GroundGrid::Relocate(Id id, Vec3 position) {
    Leave(id);
    Enter(id, position);
}

void GroundGrid::Remove(Id id) {
    if (!Contains(id))
        return;
    Leave(id);
    points[id].isUsed = false;
}

void GroundGrid::Enter(Id id, Vec3 position) {
    Point& point = points[id];
    point.position = position;
    point.cell = KeyOf(position);
    if (point.cell == nowhere) {
        // Comparisons with NaN are false, so IsInCell fails and the next move goes through
        // Relocate, which files the point once its place is finite.
        point.columnX = point.columnZ = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    point.columnX = Column(position.x);
    point.columnZ = Column(position.z);
    std::vector<Id>& members = cells[point.cell];
    point.slot = static_cast<std::uint32_t>(members.size());
    members.push_back(id);
}

void GroundGrid::Leave(Id id) {
    Point& point = points[id];
    if (point.cell == nowhere)
        return;
    const auto found = cells.find(point.cell);
    std::vector<Id>& members = found->second;
    // The last member takes the place of the one that leaves.
    const Id last = members.back();
    // When 7 leaves a cell of 7, 4, 9, the 9 moves to slot 0 and 9, 4 remain. For a point that is
    // itself the last, both writes change nothing.
    members[point.slot] = last;
    points[last].slot = point.slot;
    members.pop_back();
    // Query weighs its search against `cells.size()`, which therefore must count occupied cells
    // only.
    if (members.empty())
        cells.erase(found);
    point.cell = nowhere;
}

void GroundGrid::CollectCell(const std::vector<Id>& cell, Vec3 centre, float radiusSq, std::vector<Id>& found) const {
    for (const Id id : cell)
        if (GroundDistanceSq(points[id].position, centre) <= radiusSq)
            found.push_back(id);
}

void GroundGrid::Query(Vec3 centre, float radius, std::vector<Id>& found) const {
    // Put as a negation so that a NaN radius is turned away as well. An infinite one passes and
    // finds every point that lies in a cell.
    if (!(radius >= 0) || !std::isfinite(centre.x) || !std::isfinite(centre.z))
        return;
    const float radiusSq = radius * radius;
    const auto column = [&](float coordinate) { return static_cast<std::int64_t>(Column(coordinate)); };
    const std::int64_t left = column(centre.x - radius), right = column(centre.x + radius);
    const std::int64_t back = column(centre.z - radius), front = column(centre.z + radius);
    // A search wider than the cells that hold anything looks at those cells instead.
    if ((right - left + 1) * (front - back + 1) > static_cast<std::int64_t>(cells.size())) {
        for (const auto& [key, cell] : cells)
            CollectCell(cell, centre, radiusSq, found);
        return;
    }
    for (std::int64_t x = left; x <= right; ++x)
        for (std::int64_t z = back; z <= front; ++z)
            if (const auto cell = cells.find(Key(static_cast<std::int32_t>(x), static_cast<std::int32_t>(z)));
                cell != cells.end())
                CollectCell(cell->second, centre, radiusSq, found);
}

} // namespace tolvaris
