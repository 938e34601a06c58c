#include "game/world/hud/NamePlateHeads.h"

#include "engine/platform/Rects.h"
#include "engine/platform/Segments.h"
#include "game/world/hud/ScreenRects.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numeric>
#include <span>
#include <tuple>
#include <utility>

namespace tolvaris {

void NamePlateHeads::Begin(const Measures& value, std::size_t expected, MeasureHead measureHead) {
    measures = value;
    measure = std::move(measureHead);
    heads.clear();
    heads.reserve(expected);
}

std::size_t NamePlateHeads::Add(const WorldObjectInterfaceView* owner, const Rect& body, float depth, bool bearsHead) {
    heads.push_back({owner, Rect{{body.min.x, body.max.y - measures.headShare * body.Height()}, body.max}, true, false,
                     body, depth, false, bearsHead && measure});
    return heads.size() - 1;
}

namespace {

/// All that a head guessed at `guess`, a share of a body `height` tall, may be drawn over.
Rect Reach(const Rect& guess, float height, float share) {
    return Grown(guess, share * height);
}

} // namespace

void NamePlateHeads::Build(const std::vector<Rect>& bodies, bool everyHead) {
    everywhere = everyHead;
    std::vector<Rect> reached(bodies);
    for (std::size_t i = 0; i < reached.size() && i < heads.size(); ++i)
        if (const PlateHead& head = heads[i]; head.unmeasured)
            reached[i] = everyHead ? Union(reached[i], HeadAsDrawn(head))
                                   : Union(reached[i], Reach(head.rect, head.body.Height(), measures.drawnReach));
    cells.Build(reached, everyHead);
}

const Rect& NamePlateHeads::HeadAsDrawn(const PlateHead& head) const {
    if (std::exchange(head.unmeasured, false)) {
        // A share of the body's height guesses the head; where it is drawn, as a hero's hair that rises past the point
        // his plate floats from, or his face, wider than the guess under a camera that looks down, it reaches over it.
        head.drawn = measure(head);
        if (head.drawn)
            head.rect = Union(head.rect, *head.drawn);
    }
    return head.rect;
}

const Rect& NamePlateHeads::HeadNear(const PlateHead& head, const Rect& near) const {
    // A pixel to spare for rounding.
    if (head.unmeasured && Reach(head.rect, head.body.Height(), measures.drawnReach).Overlaps(Grown(near, 1)))
        return HeadAsDrawn(head);
    return head.rect;
}

float NamePlateHeads::RiseOverThoseInFront(const LaidOutPlate& plate, const PlateStand& stand, float rise,
                                           const WorldObjectInterfaceView*& restsOn, bool* overOneBehind) const {
    // The one the player walks up to rises over the heads of those who stand in front of its owner or beside him, over
    // whom its name would be drawn. Over one who stands with him behind it rises only where that one has a name of his
    // own, which then shows under it: lying on a head whose name gives way to it, it reads as that one's. Over one who
    // has none it stays where it is, just over its own owner, for risen over him it would float off its owner and read
    // as his.
    const auto nearer = [&](const PlateHead& head) {
        if (head.owner == plate.view)
            return false;
        const float depth = plate.view->Depth();
        return head.depth < depth + measures.frontDepth || (head.hasName && head.depth < depth + measures.groupDepth);
    };
    const Rect& shown = stand.shown;
    const float lift = stand.lift, gapPixels = measures.gapPixels;
    // Each rise is higher than the last, so this ends.
    for (bool rose = true; rose;) {
        rose = false;
        const Vec2 by(0, rise - lift);
        const Rect wanted = Grown({shown.min + by, shown.max + by}, gapPixels);
        rose = FirstNear(Grown(wanted, 1), nearOnRise, [&](const PlateHead& head) {
                   if (!nearer(head) || !HeadNear(head, wanted).Overlaps(wanted))
                       return false;
                   // Only a rise that is higher counts, lest rounding keep it on a head it has already cleared.
                   const float over = head.rect.max.y + gapPixels - (shown.min.y - lift);
                   if (!(over > rise))
                       return false;
                   rise = over;
                   restsOn = head.owner;
                   if (overOneBehind && head.depth >= plate.view->Depth() + measures.frontDepth)
                       *overOneBehind = true;
                   return true;
               }).has_value();
    }
    return rise;
}

namespace {

/// In pixels: a name drawn lower than this is not yet read.
constexpr float minimumSearchHeight = 2;
/// Beyond this many pixels from the screen's corner, or where a number is not one, the search looks at every head for
/// every place: its short lists are drawn up with a pixel to spare for rounding, which is too little there.
constexpr float screenScale = 1e6f;

/// A head as drawn is narrower than the box that holds its body: some three fifths as wide, round its middle.
Rect DrawnHead(const Rect& head) {
    const float middle = head.Center().x, half = 0.3f * head.Width();
    return Rect{{middle - half, head.min.y}, {middle + half, head.max.y}};
}

/// Between two heads side by side, nearer than the narrower is wide, at the height where both are, a stem reads as tied
/// to either.
std::optional<Rect> GapBetween(const Rect& left, const Rect& right) {
    if (left.max.x <= right.min.x && right.min.x - left.max.x < std::min(left.Width(), right.Width()) &&
        left.min.y < right.max.y && right.min.y < left.max.y)
        return Rect{{left.max.x, std::max(left.min.y, right.min.y)}, {right.min.x, std::min(left.max.y, right.max.y)}};
    return std::nullopt;
}

bool OnTheScreen(float value) {
    return std::abs(value) < screenScale;
}

bool OnTheScreen(const Rect& rect) {
    return OnTheScreen(rect.min.x) && OnTheScreen(rect.min.y) && OnTheScreen(rect.max.x) && OnTheScreen(rect.max.y);
}

/// The gaps between any two of the `drawn` heads, and in `between` which two each lies between. With `pairByPair`,
/// every pair is looked at; otherwise, with the heads sorted by their left sides, only those that start right of a head
/// within its own width, as a gap is narrower: where every side is a number, these are the same gaps.
void FindGaps(const std::vector<Rect>& drawn, bool pairByPair, std::vector<Rect>& gaps,
              std::vector<std::pair<std::uint32_t, std::uint32_t>>& between) {
    if (pairByPair) {
        for (std::uint32_t left = 0; left < drawn.size(); ++left)
            for (std::uint32_t right = 0; right < drawn.size(); ++right)
                if (const auto gap = GapBetween(drawn[left], drawn[right])) {
                    gaps.push_back(*gap);
                    between.emplace_back(left, right);
                }
        return;
    }
    std::vector<std::uint32_t> order(drawn.size());
    std::iota(order.begin(), order.end(), 0u);
    std::ranges::sort(order, {}, [&](std::uint32_t i) { return drawn[i].min.x; });
    for (std::uint32_t i = 0; i < drawn.size(); ++i) {
        const Rect& left = drawn[i];
        // A difference grows with the minuend, so past the first right side too far off, all are.
        auto right = std::ranges::partition_point(order, [&](std::uint32_t j) { return drawn[j].min.x < left.max.x; });
        for (; right != order.end() && drawn[*right].min.x - left.max.x < left.Width(); ++right)
            if (const auto gap = GapBetween(left, drawn[*right])) {
                gaps.push_back(*gap);
                between.emplace_back(i, *right);
            }
    }
}

/// Whether every side of `rect` is a number, and a finite one.
bool IsANumber(const Rect& rect) {
    return std::isfinite(rect.min.x) && std::isfinite(rect.min.y) && std::isfinite(rect.max.x) &&
           std::isfinite(rect.max.y);
}

/// What shows of `head` round `cover`, which is drawn over it: the parts of it below, above and to either side, but for
/// slivers thinner than a tenth of its width, such as the edge of a head just wider than the one in front, which no
/// player reads as a head that a line crosses.
void ShownRound(const Rect& head, const Rect& cover, std::vector<Rect>& shown) {
    if (!head.Overlaps(cover)) {
        shown.push_back(head);
        return;
    }
    const float low = std::max(head.min.y, cover.min.y), high = std::min(head.max.y, cover.max.y);
    const Rect parts[] = {{head.min, {head.max.x, cover.min.y}},
                          {{head.min.x, cover.max.y}, head.max},
                          {{head.min.x, low}, {cover.min.x, high}},
                          {{cover.max.x, low}, {head.max.x, high}}};
    const float least = 0.1f * head.Width();
    for (const Rect& part : parts)
        if (part.Width() >= least && part.Height() >= least)
            shown.push_back(part);
}

/// The first point of the line from `from` to `to` that lies in `rect`, which holds `to`.
Vec2 WhereItEnters(Vec2 from, Vec2 to, const Rect& rect) {
    float enters = 0;
    const Vec2 along = to - from;
    for (int axis = 0; axis < 2; ++axis) {
        // Where the line crosses the side that it comes in by, on this axis.
        if (along[axis] > 0 && from[axis] < rect.min[axis])
            enters = std::max(enters, (rect.min[axis] - from[axis]) / along[axis]);
        else if (along[axis] < 0 && from[axis] > rect.max[axis])
            enters = std::max(enters, (rect.max[axis] - from[axis]) / along[axis]);
    }
    return from + std::min(enters, 1.0f) * along;
}

/// Keeps of `from` those that may meet a stem within `reach`, a pixel to spare for rounding.
void KeepNear(const std::vector<Rect>& from, const Rect& reach, std::vector<Rect>& kept) {
    kept.clear();
    for (const Rect& rect : from)
        if (rect.max.x >= reach.min.x - 1 && rect.min.x <= reach.max.x + 1 && rect.max.y >= reach.min.y - 1 &&
            rect.min.y <= reach.max.y + 1)
            kept.push_back(rect);
}

} // namespace

std::optional<NamePlateHeads::Aside> NamePlateHeads::AsideOnAStem(const LaidOutPlate& plate, const PlateStand& stand,
                                                                  float least, float most,
                                                                  const std::function<bool(const Rect&)>& isClear,
                                                                  const FollowedHead& hero,
                                                                  const std::optional<AsidePlace>& kept) const {
    if (!plate.head)
        return std::nullopt;
    const Rect& own = heads[*plate.head].body;
    const float gapPixels = measures.gapPixels;
    const Rect unmoved = stand.At(0);
    const Vec2 point(own.Center().x, own.max.y);
    const float width = unmoved.Width(), height = unmoved.Height();
    // A name still too small to be read, as it grows in, has no need of a place aside, and the steps below are
    // shares of its height and of its owner's: with either nearly 0 they would never end.
    if (!(height >= minimumSearchHeight) || !(own.Height() > 0))
        return std::nullopt;
    // All that a stem from any place looked at below may pass, and the heads and gaps between them there.
    const float reach = 3 * width;
    const Rect around{{point.x - reach, own.min.y}, {point.x + reach, unmoved.max.y + most + height}};
    cells.Query(around, nearOnStem);
    // Each head with what a stem keeps off: a head as drawn where it is known, else the middle of the guess; those
    // behind its owner apart, for where his own head is drawn it hides theirs, and a stem that ends on it runs over
    // his. A head is measured as drawn only once a place or a stem looked at below comes near all it may be drawn
    // over, and the lists are then drawn up again.
    const float depth = plate.view->Depth();
    HeadAsDrawn(heads[*plate.head]);
    const std::optional<Rect>& ownDrawn = heads[*plate.head].drawn;
    std::vector<ScreenCells::Id> pool;
    ScreenCells::FirstOf(nearOnStem, [&](ScreenCells::Id id) {
        if (const PlateHead& head = heads[id];
            head.owner != plate.view &&
            (head.unmeasured ? Reach(head.rect, head.body.Height(), measures.drawnReach) : head.rect).Overlaps(around))
            pool.push_back(id);
        return false;
    });
    const float highest = most + 0.5f;
    std::vector<Rect> drawn, behind;
    bool everyHead = everywhere;
    std::optional<Rect> heroHead;
    const bool heroUnmeasured = hero.figure && hero.measure;
    // Goes up each time a head is measured, after which the short lists below are drawn up again. The lists themselves
    // are patched with what the heads measured since change: the heads at once, as nearly every question asks of them;
    // those drawn, the gaps and those behind when next asked of. Each head of the pool is a source of what they hold,
    // the hero's after them, and the sources measured since each was last patched wait in `changed` and `drawnChanged`.
    int gathered = 1, drawnGathered = 0;
    const auto heroSource = static_cast<std::uint32_t>(pool.size());
    std::vector<std::uint32_t> changed, drawnChanged;
    // The heads there, each with whose it is, and where each head of the pool lies among them.
    std::vector<Rect> others;
    std::vector<std::uint32_t> othersFrom;
    std::vector<std::int32_t> othersAt(pool.size(), -1);
    const auto placeOther = [&](std::uint32_t source) {
        const Rect& rect = heads[pool[source]].rect;
        std::int32_t& at = othersAt[source];
        if (rect.Overlaps(around)) {
            if (at < 0) {
                at = static_cast<std::int32_t>(others.size());
                others.push_back(rect);
                othersFrom.push_back(source);
            } else {
                others[at] = rect;
            }
            // Each place below is tested only against the heads near it, unless the layout is to look at every one.
            // A head as drawn, and what shows of it, lies within its rect, which reaches over it.
            everyHead = everyHead || !OnTheScreen(rect);
        } else if (at >= 0) {
            others[at] = others.back();
            othersFrom[at] = othersFrom.back();
            othersAt[othersFrom[at]] = at;
            others.pop_back();
            othersFrom.pop_back();
            at = -1;
        }
    };
    others.reserve(pool.size());
    othersFrom.reserve(pool.size());
    for (std::uint32_t source = 0; source < heroSource; ++source)
        if (const Rect& rect = heads[pool[source]].rect; rect.Overlaps(around)) {
            othersAt[source] = static_cast<std::int32_t>(others.size());
            others.push_back(rect);
            othersFrom.push_back(source);
        }
    everyHead = everyHead || !std::ranges::all_of(others, [](const Rect& head) { return OnTheScreen(head); }) ||
                !OnTheScreen(own) || !OnTheScreen(around) || !OnTheScreen(stand.At(highest)) ||
                !OnTheScreen(stand.At(least));
    const auto gather = [&] {
        ++gathered;
        for (const std::uint32_t source : changed)
            if (source != heroSource)
                placeOther(source);
        changed.clear();
        everyHead = everyHead || (heroHead && heroHead->Overlaps(around) && !OnTheScreen(*heroHead));
    };
    // What a stem keeps off of each head, whose it is and whether it stands behind its owner; the gaps between any
    // two, and between whose. Where every part is a number, or every pair is looked at, the gaps are those of every
    // two parts, and a head measured has only those beside its own parts found again.
    struct Part {
        Rect rect;
        std::uint32_t from;
        bool behind;
    };
    std::vector<Part> parts;
    std::vector<Rect> gaps, all, shown;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> gapsFrom, between;
    std::size_t unreadable = 0;
    bool gapsPairwise = false, drawnBuilt = false;
    std::vector<bool> redo(pool.size() + 1);
    parts.reserve(pool.size() + 1);
    const auto addParts = [&](std::uint32_t source) {
        Rect kept;
        bool isBehind;
        if (source == heroSource) {
            // The hero's head a name keeps off by itself; only its stem is kept off it here.
            if (!heroHead || !heroHead->Overlaps(around))
                return;
            kept = *heroHead;
            isBehind = hero.behind;
        } else {
            const PlateHead& head = heads[pool[source]];
            if (!head.rect.Overlaps(around))
                return;
            kept = head.drawn ? *head.drawn : DrawnHead(head.rect);
            isBehind = head.depth > depth + measures.frontDepth;
        }
        shown.clear();
        if (isBehind && ownDrawn)
            ShownRound(kept, *ownDrawn, shown);
        else
            shown.push_back(kept);
        for (const Rect& part : shown) {
            parts.push_back({part, source, isBehind});
            unreadable += !IsANumber(part);
        }
    };
    const auto gatherDrawn = [&] {
        if (std::exchange(drawnGathered, gathered) == gathered)
            return;
        std::size_t kept = 0;
        if (!std::exchange(drawnBuilt, true)) {
            for (std::uint32_t source = 0; source <= heroSource; ++source)
                addParts(source);
            gapsPairwise = false;
        } else {
            for (const std::uint32_t source : drawnChanged)
                redo[source] = true;
            std::erase_if(parts, [&](const Part& part) {
                if (!redo[part.from])
                    return false;
                unreadable -= !IsANumber(part.rect);
                return true;
            });
            std::size_t left = 0;
            for (std::size_t i = 0; i < gaps.size(); ++i)
                if (!redo[gapsFrom[i].first] && !redo[gapsFrom[i].second]) {
                    gaps[left] = gaps[i];
                    gapsFrom[left++] = gapsFrom[i];
                }
            gaps.resize(left);
            gapsFrom.resize(left);
            kept = parts.size();
            for (const std::uint32_t source : drawnChanged) {
                addParts(source);
                redo[source] = false;
            }
        }
        drawnChanged.clear();
        const bool pairwise = everyHead || unreadable == 0;
        if (pairwise && gapsPairwise) {
            // A gap starts at the right side of the one on the left and ends at the left side of the other. Where each
            // lies so of the other, neither is wider than nothing and there is none, so only one way round is asked.
            const auto addGap = [&](const Part& left, const Part& right) {
                if (const auto gap = GapBetween(left.rect, right.rect)) {
                    gaps.push_back(*gap);
                    gapsFrom.emplace_back(left.from, right.from);
                }
            };
            for (std::size_t i = kept; i < parts.size(); ++i) {
                const Part& added = parts[i];
                for (std::size_t j = 0; j < i; ++j) {
                    const Part& other = parts[j];
                    if (added.rect.max.x <= other.rect.min.x)
                        addGap(added, other);
                    else if (other.rect.max.x <= added.rect.min.x)
                        addGap(other, added);
                }
            }
        } else {
            // In the order the heads come in, those in front first: where a side is not a number, which gaps the sort
            // finds depends on it.
            std::vector<Part> sorted;
            sorted.reserve(parts.size());
            if (std::ranges::is_sorted(parts, {}, &Part::from)) {
                // As they were first drawn up, source by source: those in front, then those behind, each in the order
                // they lie in, are the order that the sort below gives, at no sort's cost for a crowd's heads.
                for (const bool isBehind : {false, true})
                    std::ranges::copy_if(parts, std::back_inserter(sorted),
                                         [&](const Part& part) { return part.behind == isBehind; });
            } else {
                std::vector<std::uint32_t> order(parts.size());
                std::iota(order.begin(), order.end(), 0u);
                std::ranges::sort(order, {},
                                  [&](std::uint32_t i) { return std::tuple(parts[i].behind, parts[i].from, i); });
                for (const std::uint32_t i : order)
                    sorted.push_back(parts[i]);
            }
            parts = std::move(sorted);
            all.clear();
            for (const Part& part : parts)
                all.push_back(part.rect);
            gaps.clear();
            between.clear();
            FindGaps(all, everyHead, gaps, between);
            gapsFrom.clear();
            for (const auto [left, right] : between)
                gapsFrom.emplace_back(parts[left].from, parts[right].from);
            gapsPairwise = pairwise;
        }
        drawn.clear();
        behind.clear();
        for (const Part& part : parts)
            (part.behind ? behind : drawn).push_back(Grown(part.rect, 2));
    };
    // Those not yet measured, each with all it may be drawn over, and that widened by its width for a gap beside it,
    // grown as the questions below need them: a stem straight down, or a foot, has no width. The hero's comes last.
    struct Waiting {
        const PlateHead* head;
        std::uint32_t source;
        Rect near, nearGaps;
    };
    std::vector<Waiting> waiting;
    const auto addWaiting = [&](const PlateHead* head, std::uint32_t source, const Rect& figure) {
        const Rect reached = Reach(head ? head->rect : figure, figure.Height(), measures.drawnReach);
        waiting.push_back({head, source, Grown(reached, 3),
                           Grown({reached.min - Vec2(reached.Width(), 0), reached.max + Vec2(reached.Width(), 0)}, 3)});
    };
    for (std::uint32_t source = 0; source < heroSource; ++source)
        if (const PlateHead& head = heads[pool[source]]; head.unmeasured)
            addWaiting(&head, source, head.body);
    if (heroUnmeasured)
        addWaiting(nullptr, heroSource, *hero.figure);
    // Measures the heads not yet measured that may be drawn over `area`, or, `withGaps`, that may stand either side of
    // a gap there, which is narrower than either head; tells whether any was, and the lists were drawn up again.
    const auto measureNear = [&](const Rect& area, bool withGaps) {
        if (waiting.empty())
            return false;
        bool measured = false;
        const Rect near = Grown(area, 1);
        std::erase_if(waiting, [&](const Waiting& each) {
            // One measured since, by a question that the layout asked of a place, is gone from the list unmeasured,
            // and what it changes comes into the lists when they are next drawn up.
            if (each.head && !each.head->unmeasured) {
                changed.push_back(each.source);
                drawnChanged.push_back(each.source);
                return true;
            }
            if (!(withGaps ? each.nearGaps : each.near).Overlaps(near))
                return false;
            if (each.head)
                HeadAsDrawn(*each.head);
            else
                heroHead = hero.measure();
            changed.push_back(each.source);
            drawnChanged.push_back(each.source);
            measured = true;
            return true;
        });
        if (measured)
            gather();
        return measured;
    };
    // Its end rests on its owner's upper half, below the point only as far as it must; of the places found, the one
    // with the shortest stem is taken, the kept one while no other's is shorter by more than its share: once it is
    // found, another must beat its stem less that share, and it is looked for while its own, less that, would beat the
    // shortest found.
    std::optional<Aside> best;
    float shortest = std::numeric_limits<float>::infinity();
    std::vector<Rect> othersNear, drawnNear, behindNear, gapsNear;
    std::int8_t down = 0;
    for (float drop = 0; drop <= 0.5f * own.Height(); drop += 0.1f * own.Height(), ++down) {
        const Vec2 foot = point - Vec2(0, drop);
        measureNear({foot, foot}, true);
        gatherDrawn();
        const bool onItsOwn = ownDrawn && ownDrawn->Contains(foot);
        if (std::ranges::any_of(gaps, [&](const Rect& gap) { return gap.Contains(foot); }) ||
            std::ranges::any_of(drawn, [&](const Rect& head) { return head.Contains(foot); }) ||
            (!onItsOwn && std::ranges::any_of(behind, [&](const Rect& head) { return head.Contains(foot); })))
            continue;
        for (int step = 0; step <= 12; ++step)
            for (const float side : {-1.0f, 1.0f}) {
                if (step == 0 && side > 0)
                    continue;
                const float slide = side * static_cast<float>(step) * width / 4;
                const AsidePlace place{static_cast<std::int8_t>(side * static_cast<float>(step)), down};
                const bool isKept = place == kept;
                const float longest = isKept ? shortest / (1 - keptShare) : shortest;
                // A stem from further aside is longer still.
                if (std::abs(slide) >= longest)
                    continue;
                // All places at this slide lie in one column, from the lowest to the highest, and all their stems
                // between its middle and the foot. A sum rounds no lower for a larger term, so these bounds hold each
                // place and stem as it is worked out below.
                const Rect low = Grown(stand.At(least, slide), gapPixels),
                           high = Grown(stand.At(highest, slide), gapPixels);
                const Rect column{low.min, high.max};
                const float middle = stand.At(least, slide).Center().x;
                const Rect stems{{std::min(middle, foot.x), std::min(foot.y, stand.At(least, slide).min.y)},
                                 {std::max(middle, foot.x), std::max(foot.y, stand.At(highest, slide).min.y)}};
                // The short lists of the heads in the column and of those near its stems, drawn up again after a head
                // was measured; those of the stems only once a place in the column is clear of heads.
                std::span<const Rect> headsThere, drawnThere, behindThere, gapsThere;
                int headsKept = 0, stemsKept = 0;
                const auto keepHeads = [&] {
                    headsKept = gathered;
                    headsThere = others;
                    if (!everyHead) {
                        othersNear.clear();
                        std::ranges::copy_if(others, std::back_inserter(othersNear),
                                             [&](const Rect& head) { return head.Overlaps(column); });
                        headsThere = othersNear;
                    }
                };
                keepHeads();
                for (float rise = least; rise <= highest; rise += height / 2) {
                    const Rect at = stand.At(rise, slide);
                    const Vec2 top(at.Center().x, at.min.y);
                    if (glm::length(top - foot) >= longest)
                        break;
                    const Rect wanted = Grown(at, gapPixels);
                    // A head not yet measured lies on a place as drawn wherever its guess does, which it reaches over;
                    // only a place clear of each guess has them measured.
                    const auto onAHead = [&] {
                        if (headsKept != gathered)
                            keepHeads();
                        return std::ranges::any_of(headsThere, [&](const Rect& head) { return head.Overlaps(wanted); });
                    };
                    if (onAHead() || (measureNear(wanted, false) && onAHead()))
                        continue;
                    measureNear(Rect{glm::min(top, foot), glm::max(top, foot)}, true);
                    gatherDrawn();
                    if (stemsKept != gathered) {
                        stemsKept = gathered;
                        drawnThere = drawn;
                        behindThere = behind;
                        gapsThere = gaps;
                        if (!everyHead) {
                            KeepNear(drawn, stems, drawnNear);
                            KeepNear(behind, stems, behindNear);
                            KeepNear(gaps, stems, gapsNear);
                            drawnThere = drawnNear;
                            behindThere = behindNear;
                            gapsThere = gapsNear;
                        }
                    }
                    // Over those behind its owner, the stem shows only down to where it reaches his head.
                    const Vec2 shownTo = onItsOwn ? WhereItEnters(top, foot, *ownDrawn) : foot;
                    if (std::ranges::any_of(drawnThere,
                                            [&](const Rect& head) { return SegmentMeetsRect(top, foot, head); }) ||
                        std::ranges::any_of(behindThere,
                                            [&](const Rect& head) { return SegmentMeetsRect(top, shownTo, head); }) ||
                        std::ranges::any_of(gapsThere,
                                            [&](const Rect& gap) { return SegmentMeetsRect(top, foot, gap); }) ||
                        !isClear(at))
                        continue;
                    best = Aside{rise, slide, drop, place};
                    shortest = glm::length(top - foot) * (isKept ? 1 - keptShare : 1);
                    break;
                }
            }
    }
    return best;
}

bool NamePlateHeads::OnOneStandingWith(const LaidOutPlate& plate, const Rect& wanted) const {
    // Over the head of one who stands with its own, a name would read as that one's; one far behind is seen apart.
    return FirstNear(Grown(wanted, 1), nearOnClear,
                     [&](const PlateHead& head) {
                         return head.ranksAbove && head.owner != plate.view &&
                                std::abs(head.depth - plate.view->Depth()) < measures.groupDepth &&
                                HeadNear(head, wanted).Overlaps(wanted);
                     })
        .has_value();
}

bool NamePlateHeads::InNamePlaceOf(const Rect& shown, const Rect& head) const {
    // Its middle over the head, or right above it within its own height.
    const float middle = shown.Center().x;
    return middle >= head.min.x && middle <= head.max.x && shown.max.y > head.min.y &&
           shown.min.y < head.max.y + shown.Height() + measures.gapPixels;
}

bool NamePlateHeads::InTheHerosNamePlace(const Rect& shown, const std::optional<Rect>& hero) const {
    return hero && InNamePlaceOf(shown, {{hero->min.x, hero->max.y - measures.headShare * hero->Height()}, hero->max});
}

bool NamePlateHeads::InPlaceOfAnothersName(const LaidOutPlate& plate, const Rect& shown,
                                           const std::optional<Rect>& hero) const {
    if (InTheHerosNamePlace(shown, hero))
        return true;
    // A head whose name's place it takes lies under its middle, at most its own height and a gap below it.
    const float middle = shown.Center().x, below = shown.Height() + measures.gapPixels + 1;
    const Rect under{{middle - 1, shown.min.y - below}, {middle + 1, shown.max.y + 1}};
    return FirstNear(under, nearOnName,
                     [&](const PlateHead& head) {
                         return head.owner != plate.view && !head.named &&
                                head.depth < plate.view->Depth() - measures.frontDepth &&
                                InNamePlaceOf(shown, HeadNear(head, under));
                     })
        .has_value();
}

} // namespace tolvaris
