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

    Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
    for (const Rect& rect : rects)
        if (IsSound(rect)) {
            bounds.min = glm::min(bounds.min, rect.min);
            bounds.max = glm::max(bounds.max, rect.max);
        }
    if (!(bounds.max.x >= bounds.min.x)) {
        // None has a place: every one is found everywhere.
        all = true;
        return;
    }
    const Vec2 extent = bounds.max - bounds.min;
    // About as many cells as rects: each holds a few, and building them costs little more than one scan of all.
    const float across =
        std::clamp(std::floor(std::sqrt(static_cast<float>(count))), 2.0f, static_cast<float>(maxColumns));
    const Vec2 cellSize = glm::max(Vec2(leastCellSize), extent / across);
    origin = bounds.min;
    inverseCellSize = 1.0f / cellSize;
    // As CellsOf counts, so that every point within the bounds lies before the last column's end.
    const Vec2 spans = glm::floor(extent * inverseCellSize);
    columns = std::clamp(static_cast<int>(spans.x) + 1, 1, maxColumns + 2);
    rows = std::clamp(static_cast<int>(spans.y) + 1, 1, maxColumns + 2);

    constexpr CellRange nowhere{0, 0, -1, -1};
    ranges.resize(count);
    starts.assign(static_cast<std::size_t>(columns * rows) + 1, 0);
    for (Id id = 0; id < count; ++id) {
        const Rect& rect = rects[id];
        CellRange& range = ranges[id];
        if (!IsSound(rect) || !CellsOf(rect, range) ||
            (range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1) > maxSpan) {
            anywhere[id / 64] |= std::uint64_t{1} << (id % 64);
            range = nowhere;
            continue;
        }
        for (int y = range.y0; y <= range.y1; ++y)
            for (int x = range.x0; x <= range.x1; ++x)
                ++starts[static_cast<std::size_t>(y * columns + x) + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    ids.resize(starts.back());
    next.assign(starts.begin(), starts.end() - 1);
    for (Id id = 0; id < count; ++id) {
        const CellRange& range = ranges[id];
        for (int y = range.y0; y <= range.y1; ++y)
            for (int x = range.x0; x <= range.x1; ++x)
                ids[next[static_cast<std::size_t>(y * columns + x)]++] = id;
    }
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
    if (!CellsOf(area, range))
        return;
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x) {
            const auto cell = static_cast<std::size_t>(y * columns + x);
            for (std::uint32_t at = starts[cell]; at < starts[cell + 1]; ++at)
                found[ids[at] / 64] |= std::uint64_t{1} << (ids[at] % 64);
        }
}

} // namespace tolvaris
