#include "game/world/hud/ScreenCells.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tolvaris {
namespace {

/// Cells no smaller than this, in pixels: a plate is larger.
constexpr float leastCellSize = 16;

/// Finite, and not turned inside out.
bool IsSound(const Rect& rect) {
    return std::isfinite(rect.min.x) && std::isfinite(rect.min.y) && std::isfinite(rect.max.x) &&
           std::isfinite(rect.max.y) && rect.min.x <= rect.max.x && rect.min.y <= rect.max.y;
}

} // namespace

bool ScreenCells::CellsOf(const Rect& rect, CellRange& range) const {
    const Vec2 from = (rect.min - origin) * inverseCellSize;
    const Vec2 to = (rect.max - origin) * inverseCellSize;
    // Written so that a number that is not one fails each test.
    if (!(to.x >= 0 && to.y >= 0 && from.x < static_cast<float>(columns) && from.y < static_cast<float>(rows)))
        return false;
    const auto clamp = [](float at, int size) {
        return static_cast<int>(std::clamp(std::floor(at), 0.0f, static_cast<float>(size - 1)));
    };
    range = {clamp(from.x, columns), clamp(from.y, rows), clamp(to.x, columns), clamp(to.y, rows)};
    return true;
}

void ScreenCells::Build(const std::vector<Rect>& rects, bool everywhere) {
    count = rects.size();
    all = everywhere || count <= fewest;
    anywhere.assign((count + 63) / 64, 0);
    ids.clear();
    starts.clear();
    columns = rows = 0;
    if (all)
        return;

    // Each rect lies in the cell of its lower corner, and a question looks as far back as the largest reaches: one
    // pass over the rects, and one cell each. A rect larger than `reachInCells` cells is found everywhere.
    Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
    for (const Rect& rect : rects)
        if (IsSound(rect)) {
            bounds.min = glm::min(bounds.min, rect.min);
            bounds.max = glm::max(bounds.max, rect.min);
        }
    if (!(bounds.max.x >= bounds.min.x)) {
        // None has a place: every one is found everywhere.
        all = true;
        return;
    }
    const Vec2 extent = bounds.max - bounds.min;
    // About as many cells as rects, each holding one or two.
    const float across =
        std::clamp(std::floor(std::sqrt(static_cast<float>(count))), 2.0f, static_cast<float>(maxColumns));
    const Vec2 cellSize = glm::max(Vec2(leastCellSize), extent / across);
    origin = bounds.min;
    inverseCellSize = 1.0f / cellSize;
    reach = cellSize * static_cast<float>(reachInCells);
    // Every lower corner lies before the last column's end.
    const Vec2 spans = glm::floor(extent * inverseCellSize);
    columns = std::clamp(static_cast<int>(spans.x) + 1, 1, maxColumns + 2);
    rows = std::clamp(static_cast<int>(spans.y) + 1, 1, maxColumns + 2);

    cellOf.resize(count);
    starts.assign(static_cast<std::size_t>(columns * rows) + 1, 0);
    for (Id id = 0; id < count; ++id) {
        const Rect& rect = rects[id];
        const Vec2 size = rect.max - rect.min;
        if (!IsSound(rect) || !(size.x <= reach.x && size.y <= reach.y)) {
            anywhere[id / 64] |= std::uint64_t{1} << (id % 64);
            cellOf[id] = noCell;
            continue;
        }
        const Vec2 at = glm::clamp(glm::floor((rect.min - origin) * inverseCellSize), Vec2(0),
                                   Vec2(static_cast<float>(columns - 1), static_cast<float>(rows - 1)));
        const auto cell = static_cast<std::uint32_t>(static_cast<int>(at.y) * columns + static_cast<int>(at.x));
        cellOf[id] = cell;
        ++starts[cell + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    ids.resize(starts.back());
    next.assign(starts.begin(), starts.end() - 1);
    for (Id id = 0; id < count; ++id)
        if (cellOf[id] != noCell)
            ids[next[cellOf[id]]++] = id;
}

void ScreenCells::FindAll(Found& found) const {
    found.assign((count + 63) / 64, ~std::uint64_t{0});
    if (count % 64 != 0)
        found.back() = (std::uint64_t{1} << (count % 64)) - 1;
}

void ScreenCells::Query(const Rect& area, Found& found) const {
    if (all || !IsSound(area))
        return FindAll(found);
    found = anywhere;
    CellRange range{};
    // A rect that touches the area has its lower corner no further back than the largest reaches.
    if (!CellsOf({area.min - reach, area.max}, range))
        return;
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x) {
            const auto cell = static_cast<std::size_t>(y * columns + x);
            for (std::uint32_t at = starts[cell]; at < starts[cell + 1]; ++at)
                found[ids[at] / 64] |= std::uint64_t{1} << (ids[at] % 64);
        }
}

} // namespace tolvaris
