#include "game/overlay/ClearPlace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tolvaris {
namespace {

/// Below this, in pixels, a sum of a coordinate and a move is off by at most an eighth of a pixel, so that places a
/// pixel apart stay apart and their costs never round to the same.
constexpr float tame = 1 << 20;
/// How many rows of places share a list of what reaches into them.
constexpr std::size_t bandRows = 8;

bool IsTame(float value) {
    return std::abs(value) < tame;
}

bool IsTame(const Rect& rect) {
    return IsTame(rect.min.x) && IsTame(rect.min.y) && IsTame(rect.max.x) && IsTame(rect.max.y);
}

bool HasNaN(const Rect& rect) {
    return std::isnan(rect.min.x) || std::isnan(rect.min.y) || std::isnan(rect.max.x) || std::isnan(rect.max.y);
}

/// The places along one axis, in the order tried: where the moved banner begins and ends, and what the move costs.
struct Places {
    std::vector<float> moves, starts, ends, costs;
    /// The first place whose move is not backwards: the costs fall up to it and rise from it.
    std::size_t turn = 0;

    /// Steps from the room's start as far as the banner fits, in the same arithmetic as a trial of each place.
    Places(float homeMin, float homeMax, float roomMin, float roomMax, float step, float weight) {
        const auto count =
            static_cast<std::size_t>(std::max(0.0f, (roomMax - roomMin - (homeMax - homeMin)) / step)) + 1;
        for (std::vector<float>* values : {&moves, &starts, &ends, &costs})
            values->reserve(count);
        for (float at = roomMin; at + (homeMax - homeMin) <= roomMax; at += step) {
            const float move = at - homeMin;
            moves.push_back(move);
            starts.push_back(homeMin + move);
            ends.push_back(homeMax + move);
            costs.push_back(weight * std::abs(move));
        }
        turn = static_cast<std::size_t>(std::ranges::partition_point(moves, [](float move) { return move < 0; }) -
                                        moves.begin());
    }

    std::size_t Size() const { return moves.size(); }

    /// The places at which the banner would overlap [min, max) along this axis, as a range of indices: the starts and
    /// ends only grow along the axis.
    std::pair<std::size_t, std::size_t> Covered(float min, float max) const {
        if (!(max > min))
            return {0, 0};
        const auto from = std::ranges::partition_point(ends, [&](float end) { return !(end > min); });
        const auto to = std::ranges::partition_point(starts, [&](float start) { return start < max; });
        return {static_cast<std::size_t>(from - ends.begin()), static_cast<std::size_t>(to - starts.begin())};
    }
};

/// What is taken, as the rows and columns of places that it would overlap.
struct Block {
    std::size_t rowFrom, rowTo, columnFrom, columnTo;
};

} // namespace

std::optional<Vec2> NearestClearMoveByTrial(const Rect& home, const Rect& room, std::span<const Rect> taken,
                                            float step) {
    std::optional<Vec2> best;
    float bestCost = 0;
    for (float y = room.min.y; y + home.Height() <= room.max.y; y += step)
        for (float x = room.min.x; x + home.Width() <= room.max.x; x += step) {
            const Vec2 move = Vec2(x, y) - home.min;
            const float cost = std::abs(move.y) + 2 * std::abs(move.x);
            if (best && cost >= bestCost)
                continue;
            const Rect placed{home.min + move, home.max + move};
            if (std::ranges::none_of(taken, [&](const Rect& other) { return other.Overlaps(placed); })) {
                best = move;
                bestCost = cost;
            }
        }
    return best;
}

std::optional<Vec2> NearestClearMove(const Rect& home, const Rect& room, std::span<const Rect> taken, float step) {
    if (!(step >= 1) || !IsTame(home) || !IsTame(room) || !(home.Width() >= 1) || !(home.Height() >= 1) ||
        std::ranges::any_of(taken, HasNaN))
        return NearestClearMoveByTrial(home, room, taken, step);

    const Places rows(home.min.y, home.max.y, room.min.y, room.max.y, step, 1);
    const Places columns(home.min.x, home.max.x, room.min.x, room.max.x, step, 2);
    if (rows.Size() == 0 || columns.Size() == 0)
        return std::nullopt;
    // A rect overlaps a place where it overlaps both its row and its column. In order of their first column, so that
    // what covers a row comes in order too.
    std::vector<Block> blocks;
    for (const Rect& rect : taken) {
        const auto [rowFrom, rowTo] = rows.Covered(rect.min.y, rect.max.y);
        const auto [columnFrom, columnTo] = columns.Covered(rect.min.x, rect.max.x);
        if (rowFrom < rowTo && columnFrom < columnTo)
            blocks.push_back({rowFrom, rowTo, columnFrom, columnTo});
    }
    std::ranges::sort(blocks, {}, &Block::columnFrom);
    // Each band of rows lists the blocks that reach into it, so that a row looks only at those near it.
    const std::size_t bandCount = (rows.Size() + bandRows - 1) / bandRows;
    std::vector<std::uint32_t> bandStarts(bandCount + 1, 0), inBands;
    for (const Block& block : blocks)
        for (std::size_t band = block.rowFrom / bandRows; band <= (block.rowTo - 1) / bandRows; ++band)
            ++bandStarts[band + 1];
    for (std::size_t band = 0; band < bandCount; ++band)
        bandStarts[band + 1] += bandStarts[band];
    inBands.resize(bandStarts[bandCount]);
    {
        std::vector<std::uint32_t> filled(bandStarts.begin(), bandStarts.end() - 1);
        for (std::size_t i = 0; i < blocks.size(); ++i)
            for (std::size_t band = blocks[i].rowFrom / bandRows; band <= (blocks[i].rowTo - 1) / bandRows; ++band)
                inBands[filled[band]++] = static_cast<std::uint32_t>(i);
    }

    struct Found {
        float cost;
        std::size_t row, column;
        /// Of two places that cost the same, the one tried first wins.
        bool operator<(const Found& other) const {
            if (cost != other.cost)
                return cost < other.cost;
            return row != other.row ? row < other.row : column < other.column;
        }
    };
    std::optional<Found> best;
    std::vector<std::pair<std::size_t, std::size_t>> covered;
    const auto tryRow = [&](std::size_t row) {
        // Joined where they touch or overlap, the columns covered lie apart in order.
        covered.clear();
        const std::size_t band = row / bandRows;
        for (std::uint32_t at = bandStarts[band]; at < bandStarts[band + 1]; ++at)
            if (const Block& block = blocks[inBands[at]]; block.rowFrom <= row && row < block.rowTo) {
                if (!covered.empty() && block.columnFrom <= covered.back().second)
                    covered.back().second = std::max(covered.back().second, block.columnTo);
                else
                    covered.emplace_back(block.columnFrom, block.columnTo);
            }
        const auto offer = [&](std::size_t column) {
            const Found found{rows.costs[row] + columns.costs[column], row, column};
            if (!best || found < *best)
                best = found;
        };
        // The nearest free column from the turn onwards, and the nearest before it: beyond either, a column on the
        // same side costs at least a pixel more.
        const auto after = std::ranges::find_if(covered, [&](const auto& span) { return span.second > columns.turn; });
        std::size_t right = columns.turn;
        if (after != covered.end() && after->first <= right)
            right = after->second;
        if (right < columns.Size())
            offer(right);
        if (columns.turn > 0) {
            std::size_t left = columns.turn - 1;
            const auto holds = std::ranges::find_if(covered, [&](const auto& span) { return span.second > left; });
            if (holds != covered.end() && holds->first <= left) {
                if (holds->first == 0)
                    return;
                left = holds->first - 1;
            }
            offer(left);
        }
    };
    // Row by row outwards from the turn, the cheaper first and, of two that cost the same, the lower: a row whose
    // own move costs more than the best place found holds nothing better.
    std::size_t below = rows.turn, above = rows.turn;
    while (below > 0 || above < rows.Size()) {
        const bool down = above == rows.Size() || (below > 0 && rows.costs[below - 1] <= rows.costs[above]);
        const std::size_t row = down ? below - 1 : above;
        if (best && rows.costs[row] > best->cost)
            break;
        tryRow(row);
        if (down)
            --below;
        else
            ++above;
    }
    if (!best)
        return std::nullopt;
    return Vec2(columns.moves[best->column], rows.moves[best->row]);
}

std::optional<Rect> BannerPlace(Vec2 size, const Rect& room, std::span<const Rect> hud, std::span<const Rect> kept,
                                float centre, float step, float lower) {
    if (!(step >= 1) || !(size.x > 0) || !(size.y > 0) || !(size.x <= room.Width()) || !(size.y <= room.Height()) ||
        !IsTame(room))
        return std::nullopt;
    if (!(std::abs(centre) < tame))
        centre = room.Center().x;
    using Span = std::pair<float, float>;
    std::vector<Span> covered, gaps;
    // What of `rects` reaches into the row from `bottom` to `top`, as spans across, in order of where they begin.
    const auto across = [&](std::span<const Rect> rects, float bottom, float top) {
        covered.clear();
        for (const Rect& rect : rects)
            if (rect.min.y < top && rect.max.y > bottom && rect.min.x < rect.max.x)
                covered.emplace_back(rect.min.x, rect.max.x);
        std::ranges::sort(covered);
    };
    std::optional<Rect> highest;
    for (float top = room.max.y; top - size.y >= room.min.y; top -= step) {
        if (highest && top < highest->max.y - lower)
            break;
        const float bottom = top - size.y;
        // Only at the row's two ends is the HUD on one side at most.
        across(hud, bottom, top);
        gaps.clear();
        if (covered.empty())
            gaps.emplace_back(room.min.x, room.max.x);
        else {
            float end = room.min.x;
            for (const Span& span : covered)
                end = std::max(end, span.second);
            gaps.emplace_back(room.min.x, std::min(room.max.x, covered.front().first));
            gaps.emplace_back(std::max(room.min.x, end), room.max.x);
        }
        across(kept, bottom, top);
        std::optional<float> best;
        for (const auto& [from, to] : gaps) {
            // The stretches of the gap that nothing kept reaches into.
            float at = from;
            const auto offer = [&](float until) {
                if (until - at >= size.x) {
                    const float x = std::clamp(centre - size.x / 2, at, until - size.x);
                    if (!best || std::abs(x + size.x / 2 - centre) < std::abs(*best + size.x / 2 - centre))
                        best = x;
                }
            };
            for (const Span& span : covered) {
                if (span.second <= at || span.first >= to)
                    continue;
                offer(std::min(span.first, to));
                at = std::max(at, span.second);
                if (at >= to)
                    break;
            }
            if (at < to)
                offer(to);
        }
        if (!best)
            continue;
        const Rect found{{*best, bottom}, {*best + size.x, top}};
        if (std::abs(found.Center().x - centre) < 0.5f || (!highest && !(lower > 0)))
            return found;
        if (!highest)
            highest = found;
    }
    return highest;
}

} // namespace tolvaris
