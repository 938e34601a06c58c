#pragma once

#include "engine/platform/Math.h"

#include <cstdint>
#include <vector>

namespace tolvaris {

/// Rects on the screen, sorted into cells, so that those near a place are found without looking at the others. It is
/// built anew for each layout and then only asked: what a crowd's frame walks lies in two arrays.
class ScreenCells {
public:
    using Id = std::uint32_t;

    /// Sorts `rects` into cells, each under its index. One whose corners are not finite numbers, that is turned inside
    /// out, or that would span too many cells, is found by every question. With `everywhere`, every one is found by
    /// every question, as a scan of all of them would.
    void Build(const std::vector<Rect>& rects, bool everywhere = false);
    /// Replaces `found` with, in ascending order and once each, the ids of every rect that touches or overlaps `area`,
    /// and perhaps a few more nearby: a caller tests each that it is given as it would in a scan of all of them, and
    /// finds the same first one. An area that is not finite, or is turned inside out, finds every one.
    void Query(const Rect& area, std::vector<Id>& found) const;
    std::size_t Size() const { return count; }

private:
    static constexpr int maxColumns = 48;
    /// Spanning more cells than this, a rect is put with those found everywhere.
    static constexpr int maxSpan = 64;

    struct CellRange {
        int x0, y0, x1, y1;
    };
    /// The cells that `rect` reaches, clamped to the grid; false when it lies outside or is not a number.
    bool CellsOf(const Rect& rect, CellRange& range) const;

    std::size_t count = 0;
    bool all = false;
    Vec2 origin{0};
    Vec2 inverseCellSize{1};
    int columns = 0, rows = 0;
    /// The ids in each cell, cell after cell, where `starts` says each cell's first; a cell's ids ascend.
    std::vector<std::uint32_t> starts;
    std::vector<Id> ids;
    /// Those that every question finds, ascending.
    std::vector<Id> anywhere;
    /// For each id, the last question that found it, so that one in several cells is given once.
    mutable std::vector<std::uint32_t> seen;
    mutable std::uint32_t question = 0;
};

} // namespace tolvaris
