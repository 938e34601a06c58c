#pragma once

#include "engine/platform/Math.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvaris {

/// Rects on the screen, sorted into cells, so that those near a place are found without looking at the others. It is
/// built anew for each layout and then only asked: what a crowd's frame walks lies in a few arrays.
class ScreenCells {
public:
    using Id = std::uint32_t;
    /// A set of ids, a bit each.
    using Found = std::vector<std::uint64_t>;

    /// Sorts `rects` into cells, each under its index. One whose corners are not finite numbers, that is turned inside
    /// out, or that would span too many cells, is found by every question. With `everywhere`, or where there are too
    /// few for cells to pay, every one is found by every question, as a scan of all of them would.
    void Build(const std::vector<Rect>& rects, bool everywhere = false);
    /// Puts into `found` every rect that touches or overlaps `area`, and perhaps a few more nearby: a caller tests each
    /// that it is given as it would in a scan of all of them, and finds the same first one. An area that is not finite,
    /// or is turned inside out, finds every one.
    void Query(const Rect& area, Found& found) const;
    /// Calls `test` with the found ids in ascending order until it answers true; returns the id that it answered true
    /// for, or none.
    template <class Test>
    static std::optional<Id> FirstOf(const Found& found, Test&& test) {
        for (std::size_t word = 0; word < found.size(); ++word)
            for (std::uint64_t bits = found[word]; bits != 0; bits &= bits - 1)
                if (const auto id = static_cast<Id>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
                    test(id))
                    return id;
        return std::nullopt;
    }
    std::size_t Size() const { return count; }

private:
    static constexpr int maxColumns = 32;
    /// Larger than so many cells along either side, a rect is put with those found everywhere.
    static constexpr int reachInCells = 3;
    static constexpr std::uint32_t noCell = ~std::uint32_t{0};
    /// With no more than these, a question looks at all of them: the cells would cost more than they spare.
    static constexpr std::size_t fewest = 48;

    struct CellRange {
        int x0, y0, x1, y1;
    };
    /// The cells that `rect` covers, clamped to the grid; false when it lies outside or is not a number.
    bool CellsOf(const Rect& rect, CellRange& range) const;
    void FindAll(Found& found) const;

    std::size_t count = 0;
    bool all = false;
    Vec2 origin{0};
    Vec2 inverseCellSize{1};
    /// How far the largest of those in cells reaches from its lower corner.
    Vec2 reach{0};
    int columns = 0, rows = 0;
    /// The ids in each cell, cell after cell, where `starts` says each cell's first.
    std::vector<std::uint32_t> starts;
    std::vector<Id> ids;
    /// Those that every question finds.
    Found anywhere;
    /// Kept between builds for their memory: each rect's cell, or none for one found everywhere.
    std::vector<std::uint32_t> cellOf;
    std::vector<std::uint32_t> next;
};

} // namespace tolvaris
