/*
 * Measures a tree of rectangles from the leaves up and places them from the top down. ContentWidth
 * and ContentHeight recurse through the flow children and keep their results in the rectangles
 * themselves, the height together with the width it was measured for. Arrange takes a settled
 * size, shares out the room by layout kind and reaches the children through the Place methods,
 * which lead back into Arrange. A rectangle that is not stale and keeps its size skips all that
 * and visits only its pending children.
 */
#include "engine/ui/LayoutSolver.h"

#include "engine/ui/Canvas.h"

#include <numeric>

namespace tolvaris {
namespace {

float Sum(std::span<const float> lengths) {
    return std::accumulate(lengths.begin(), lengths.end(), 0.0f);
}

// The test for more than one child also keeps `count - 1` from wrapping around for an empty list.
// Three children with a gap of 10 take 20.
float Gaps(float gap, size_t count) {
    return count > 1 ? gap * static_cast<float>(count - 1) : 0;
}

// Null for an object that is switched off or has no rectangle, and for a nested canvas, so that
// parents neither measure nor place those.
RectTransform* LaidOutRect(const SceneObject& object) {
    RectTransform* const rect = object.IsActiveSelf() ? RectTransform::Of(object) : nullptr;
    return rect && !rect->IsCanvas() ? rect : nullptr;
}

/// The length to which the longest of `lengths` must be cut so that together they lose `excess`.
float CommonCap(std::vector<float> lengths, float excess) {
    // With lengths 100, 60 and 20 and an excess of 50, cutting only the first would leave it at
    // 50, below the second. Cutting the first two leaves 110 for both, a cap of 55, which is above
    // 20, so the loop ends there.
    std::ranges::sort(lengths, std::greater());
    float kept = -excess;
    for (size_t count = 1; count <= lengths.size(); ++count) {
        kept += lengths[count - 1];
        const float cap = kept / static_cast<float>(count);
        // The size is tested first, so that `lengths[count]` is never read past the end. An excess
        // greater than the whole sum gives a negative cap, which becomes 0.
        if (count == lengths.size() || cap >= lengths[count])
            return std::max(cap, 0.0f);
    }
    // Reached only when there are no lengths at all.
    return 0;
}

} // namespace

std::vector<RectTransform*> LayoutSolver::FlowChildren(const RectTransform& rect) {
    std::vector<RectTransform*> children;
    for (const Ref<SceneObject>& object : rect.Object().Children())
        if (RectTransform* const child = LaidOutRect(*object); child && !child->anchor)
            children.push_back(child);
    return children;
}

// The minimum is applied last and so wins where the two contradict each other: a minimum of 100
// with a maximum of 80 gives 100.
float LayoutSolver::Limit(const RectTransform& rect, int axis, float length) {
    return axis == 0 ? std::max(rect.minWidth, std::min(length, rect.maxWidth))
                     : std::max(rect.minHeight, std::min(length, rect.maxHeight));
}

bool LayoutSolver::IsFixed(const RectTransform& rect, int axis) {
    return (axis == 0 ? rect.width : rect.height).value.has_value();
}

/// Text gives up width by wrapping, but only a scroll view can give up height.
bool LayoutSolver::CanShrink(const RectTransform& rect, int axis) {
    if (IsFixed(rect, axis))
        return false;
    // The search goes down through the flow children, so a column can give up height as soon as
    // one scroll view somewhere inside it can, provided that no rectangle on the way has a fixed
    // height.
    return axis == 0 || rect.scrollAxis == 1 ||
           std::ranges::any_of(FlowChildren(rect), [](const RectTransform* child) { return CanShrink(*child, 1); });
}

// A fixed width is taken as it is, apart from negative values: the minimum and maximum apply only
// to a width that comes from the content.
float LayoutSolver::Width(RectTransform& rect) {
    return rect.width.value ? std::max(*rect.width.value, 0.0f) : Limit(rect, 0, ContentWidth(rect));
}

float LayoutSolver::Height(RectTransform& rect, float width) {
    return rect.height.value ? std::max(*rect.height.value, 0.0f) : Limit(rect, 1, ContentHeight(rect, width));
}

// The child's own choice comes first, then the parent's, then a default by layout: children of
// columns and grids stretch, those of other layouts are centered.
Alignment LayoutSolver::AlignmentOf(const RectTransform& parent, const RectTransform& child) {
    const bool stretches = parent.layout == LayoutKind::Column || parent.layout == LayoutKind::Grid;
    return child.alignSelf.value_or(parent.align.value_or(stretches ? Alignment::Stretch : Alignment::Center));
}

// `room` includes the child's margins, the result does not: in a room of 200 with margins of 20,
// content of 250 gets 180, unless the child's minimum is greater. Without any room to go by, the
// child gets the width it asks for.
float LayoutSolver::WidthWithin(RectTransform& child, float room, bool stretch) {
    if (IsFixed(child, 0) || room <= 0)
        return Width(child);
    room -= child.margin.Total().x;
    return Limit(child, 0, stretch ? room : std::min(room, ContentWidth(child)));
}

// A stretched child takes the room even if its content is taller. Any other keeps its own height
// and may stick out, unless something in it can shrink.
float LayoutSolver::HeightWithin(RectTransform& child, float width, float room, bool stretch) {
    room -= child.margin.Total().y;
    if (stretch && !IsFixed(child, 1))
        return Limit(child, 1, room);
    const float height = Height(child, width);
    return height > room && room > 0 && CanShrink(child, 1) ? Limit(child, 1, room) : height;
}

std::vector<float> LayoutSolver::ChildWidths(const RectTransform& rect, Children children, float room) {
    std::vector<float> widths;
    for (RectTransform* const child : children) {
        const bool stretch = rect.layout == LayoutKind::Column && AlignmentOf(rect, *child) == Alignment::Stretch;
        widths.push_back(rect.layout == LayoutKind::Row ? Width(*child) : WidthWithin(*child, room, stretch));
    }
    // Only in a row do the children compete for the width. In other layouts each has been measured
    // against the whole room by itself.
    if (rect.layout == LayoutKind::Row)
        Distribute(rect, children, 0, room, widths);
    return widths;
}

// `widths` must hold one entry for each child, in the same order.
std::vector<float> LayoutSolver::ChildHeights(Children children, std::span<const float> widths) {
    std::vector<float> heights;
    for (size_t i = 0; i < children.size(); ++i)
        heights.push_back(Height(*children[i], widths[i]));
    return heights;
}

/// The least length of a row or column at which every child, also one that grows, gets what it asks for.
float LayoutSolver::NaturalLength(const RectTransform& rect, Children children, int axis,
                                  std::span<const float> lengths) {
    float length = Gaps(rect.gap[axis], children.size());
    float shares = 0;
    // The growing child that needs the most per share sets the scale for all. If children with
    // `grow` 1 and 2 ask for 30 and 100, a share must be 50, so they need 150 together and will
    // get 50 and 100.
    float perShare = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const RectTransform& child = *children[i];
        length += child.margin.Total()[axis] + (child.grow > 0 ? 0 : lengths[i]);
        if (child.grow > 0) {
            shares += child.grow;
            perShare = std::max(perShare, lengths[i] / child.grow);
        }
    }
    return length + shares * perShare;
}

void LayoutSolver::Distribute(const RectTransform& rect, Children children, int axis, float room,
                              std::span<float> lengths) {
    // What the children that do not grow leave over. It goes below zero when they alone are too
    // long for the room.
    float spare = room - Gaps(rect.gap[axis], children.size());
    float shares = 0;
    float reserved = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const RectTransform& child = *children[i];
        spare -= child.margin.Total()[axis] + (child.grow > 0 ? 0 : lengths[i]);
        if (child.grow > 0) {
            shares += child.grow;
            // Limiting a length of 0 yields the child's minimum, which it gets even when nothing
            // is spare.
            reserved += Limit(child, axis, 0);
        }
    }
    // A spare length of 300 is split into 100 and 200 between children with `grow` 1 and 2. What a
    // child's maximum cuts off its share is not handed to the others; ArrangeLine finds it as
    // spare room and treats it according to `justify`.
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->grow > 0)
            lengths[i] = Limit(*children[i], axis, spare * children[i]->grow / shares);
    // The minimums of the growing children are covered, so no other child has to give way.
    if (spare >= reserved)
        return;

    // The longest give way first, so that a long name is cut before the number beside it.
    std::vector<size_t> yielding;
    std::vector<float> yieldingLengths;
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->grow <= 0 && CanShrink(*children[i], axis)) {
            yielding.push_back(i);
            yieldingLengths.push_back(lengths[i]);
        }
    }
    // With a room of 300, fixed-size demands aside, children of 200 and 100 and a growing one with
    // a minimum of 50, the spare length is 0 and 50 are missing. The cap becomes 150, and 150, 100
    // and 50 fill the room.
    const float cap = CommonCap(std::move(yieldingLengths), reserved - spare);
    for (const size_t i : yielding)
        lengths[i] = Limit(*children[i], axis, std::min(lengths[i], cap));
}

LayoutSolver::GridPlan LayoutSolver::PlanGrid(const RectTransform& rect, Children children, float room) {
    GridPlan plan;
    if (rect.columns > 0) {
        plan.columns = static_cast<size_t>(rect.columns);
        const float share = std::max(room - Gaps(rect.gap.x, plan.columns), 0.0f) / static_cast<float>(plan.columns);
        plan.cellWidth = rect.cellSize ? rect.cellSize->x : share;
    } else {
        if (rect.cellSize)
            plan.cellWidth = rect.cellSize->x;
        else
            for (RectTransform* const child : children)
                plan.cellWidth = std::max(plan.cellWidth, Width(*child) + child->margin.Total().x);
        // `n` cells need `n - 1` gaps, hence the one gap added to the room. A room of 320 with
        // cells of 100 and gaps of 10 gives 330.5 / 110, so 3 columns; the half unit keeps a
        // rounding error from losing the last one. The divisor is at least 1, so empty cells
        // cannot cause a division by zero.
        const float fitting = (room + rect.gap.x + 0.5f) / std::max(plan.cellWidth + rect.gap.x, 1.0f);
        // Bounded on both sides before the conversion, since a negative or huge float has no valid
        // `size_t`. There is at least one column, however narrow the room.
        plan.columns = fitting >= 1 ? static_cast<size_t>(std::min(fitting, 1000.0f)) : 1;
    }

    // 0 means that each row is as tall as its tallest child, which the loop below finds out.
    const float fixedHeight = rect.cellSize         ? rect.cellSize->y
                              : rect.cellAspect > 0 ? plan.cellWidth / rect.cellAspect
                                                    : 0;
    // Rounds up, so that 7 children in 3 columns get 3 rows; no children get none.
    plan.rowHeights.resize((children.size() + plan.columns - 1) / plan.columns, fixedHeight);
    for (size_t i = 0; i < children.size() && fixedHeight <= 0; ++i) {
        RectTransform& child = *children[i];
        const float width = WidthWithin(child, plan.cellWidth, AlignmentOf(rect, child) == Alignment::Stretch);
        float& rowHeight = plan.rowHeights[i / plan.columns];
        rowHeight = std::max(rowHeight, Height(child, width) + child.margin.Total().y);
    }
    return plan;
}

float LayoutSolver::ContentWidth(RectTransform& rect) {
    // Kept until it is reset from outside this method, so whatever changes what the content asks
    // for must reset it.
    if (rect.contentWidth)
        return *rect.contentWidth;
    const std::vector<RectTransform*> children = FlowChildren(rect);
    std::vector<float> widths;
    float width = 0;
    for (RectTransform* const child : children) {
        widths.push_back(Width(*child));
        width = std::max(width, widths.back() + child->margin.Total().x);
    }
    if (rect.layout == LayoutKind::Row) {
        width = NaturalLength(rect, children, 0, widths);
    } else if (rect.layout == LayoutKind::Grid) {
        // Without a set number of columns a grid asks for the width of all its children side by
        // side.
        const size_t columns = rect.columns > 0 ? static_cast<size_t>(rect.columns) : children.size();
        width = (rect.cellSize ? rect.cellSize->x : width) * static_cast<float>(columns) + Gaps(rect.gap.x, columns);
    }
    // Widgets share the rectangle with the children instead of standing beside them, so the larger
    // demand counts and not the sum.
    for (Widget* const widget : rect.widgets)
        width = std::max(width, widget->PreferredWidth());
    return *(rect.contentWidth = width + rect.padding.Total().x);
}

float LayoutSolver::ContentHeight(RectTransform& rect, float width) {
    // `x` holds the width that the height in `y` was measured for. Another width may wrap text
    // differently and needs a new measurement.
    if (rect.contentHeight && rect.contentHeight->x == width)
        return rect.contentHeight->y;
    const std::vector<RectTransform*> children = FlowChildren(rect);
    // Content that scrolls sideways is laid out in its full width, not in the visible one, so its
    // height has to be measured at that width too.
    const float room = (rect.scrollAxis == 0 ? std::max(width, ContentWidth(rect)) : width) - rect.padding.Total().x;
    float height = 0;
    if (rect.layout == LayoutKind::Grid) {
        const GridPlan plan = PlanGrid(rect, children, room);
        height = Sum(plan.rowHeights) + Gaps(rect.gap.y, plan.rowHeights.size());
    } else {
        const std::vector<float> heights = ChildHeights(children, ChildWidths(rect, children, room));
        for (size_t i = 0; i < children.size(); ++i)
            height = std::max(height, heights[i] + children[i]->margin.Total().y);
        if (rect.layout == LayoutKind::Column)
            height = NaturalLength(rect, children, 1, heights);
    }
    for (Widget* const widget : rect.widgets)
        height = std::max(height, widget->PreferredHeight(room));
    rect.contentHeight = Vec2(width, height + rect.padding.Total().y);
    return rect.contentHeight->y;
}

void LayoutSolver::LayOutAlone(RectTransform& rect, RectTransform* parent) {
    // Anchored children refer to the parent's whole rectangle, stacked ones below to what its
    // padding leaves.
    if (parent && rect.anchor)
        return PlaceAnchored(rect, parent->LastRect());
    if (parent && parent->layout == LayoutKind::Stack)
        return PlaceStacked(rect, parent->padding.Shrink(parent->LastRect()));
    const bool inColumn = parent && parent->layout == LayoutKind::Column;
    // A child's width in a column does not depend on its siblings, so a list with this one alone
    // gives the same result as the full list.
    const float width =
        inColumn ? ChildWidths(*parent, std::array{&rect}, parent->ContentRect().Width())[0] : Width(rect);
    Arrange(rect, {width, Height(rect, width)});
}

void LayoutSolver::LayOutPending(RectTransform& rect) {
    // The list is emptied before the loop, so that entries added meanwhile go into a new list and
    // do not disturb this one.
    const std::vector<Ref<RectTransform>> pending = std::exchange(rect.pending, {});
    for (const Ref<RectTransform>& child : pending) {
        // An entry counts only while the child still names this rectangle. As the mark is cleared
        // right after, a child listed twice is laid out once.
        if (child->pendingIn != &rect)
            continue;
        child->pendingIn = nullptr;
        // One that has been switched off, destroyed or moved elsewhere since is laid out when it comes back.
        if (child->Object().Parent() != &rect.Object() || LaidOutRect(child->Object()) != child.Get())
            continue;
        if (child->anchor)
            PlaceAnchored(*child, rect.LastRect());
        else
            Arrange(*child, child->laidOutSize);
    }
}

void LayoutSolver::ForgetPending(RectTransform& rect) {
    for (const Ref<RectTransform>& child : std::exchange(rect.pending, {}))
        if (child->pendingIn == &rect)
            child->pendingIn = nullptr;
}

void LayoutSolver::Arrange(RectTransform& rect, Vec2 size) {
    // The size alone does not prove that nothing changed: a stale rectangle is arranged again even
    // at the same size.
    if (!rect.stale && rect.laidOutSize == size)
        return LayOutPending(rect);
    ++arranged;
    rect.stale = false;
    rect.laidOutSize = size;
    // Every child is passed over below.
    ForgetPending(rect);

    Rect area = rect.padding.Shrink(rect.LastRect());
    if (rect.scrollAxis) {
        const bool sideways = rect.scrollAxis == 0;
        // Content 500 long in a view of 300 can scroll by 200; content that fits gives 0.
        rect.scrollRange =
            std::max(sideways ? ContentWidth(rect) - size.x : ContentHeight(rect, size.x) - size.y, 0.0f);
        // Negative insets enlarge the area by the scroll range, which gives the children room for
        // the whole content. The offset then moves both corners and leaves that size alone.
        area = Insets{0, 0, sideways ? -rect.scrollRange : 0, sideways ? 0 : -rect.scrollRange}.Shrink(area);
        area = {area.min + rect.scrollOffset, area.max + rect.scrollOffset};
    }

    // One pass over the children, which may be thousands, as under a canvas of name plates.
    std::vector<RectTransform*> children;
    std::vector<RectTransform*> anchored;
    for (const Ref<SceneObject>& object : rect.Object().Children())
        if (RectTransform* const child = LaidOutRect(*object))
            (child->anchor ? anchored : children).push_back(child);
    if (rect.layout == LayoutKind::Grid)
        ArrangeGrid(rect, children, area);
    else if (rect.layout != LayoutKind::Stack)
        ArrangeLine(rect, children, area);
    else
        for (RectTransform* const child : children)
            PlaceStacked(*child, area);

    // Taken afresh instead of using `area`, so anchored children ignore the padding and do not
    // move along with scrolled content.
    const Rect bounds = rect.LastRect();
    for (RectTransform* const child : anchored)
        PlaceAnchored(*child, bounds);
}

void LayoutSolver::ArrangeLine(RectTransform& rect, Children children, const Rect& area) {
    const int along = rect.layout == LayoutKind::Row ? 0 : 1;
    const int across = 1 - along;
    const Vec2 room = area.Size();
    const std::vector<float> widths = ChildWidths(rect, children, room.x);
    std::vector<float> heights = ChildHeights(children, widths);
    // Row widths have been distributed within ChildWidths already. Column heights can be only now,
    // once the widths have determined them.
    if (along == 1)
        Distribute(rect, children, 1, room.y, heights);

    float gap = rect.gap[along];
    // Computed from the final lengths, so it is what neither growing nor shrinking has used up;
    // negative if the children stick out.
    float spare = room[along] - Sum(along == 0 ? widths : heights) - Gaps(gap, children.size());
    for (const RectTransform* const child : children)
        spare -= child->margin.Total()[along];
    const Alignment justify = rect.justify.value_or(Alignment::Start);
    const auto count = static_cast<float>(children.size());
    float cursor = spare * ShareBefore(justify);
    if (justify == Alignment::SpaceBetween) {
        cursor = 0;
        // With 60 to spare, three children get 30 more in each of the two gaps. A single child
        // stays at the start, and children that are too long keep the plain gap.
        gap += std::max(spare, 0.0f) / std::max(count - 1, 1.0f);
    } else if (justify == Alignment::SpaceEvenly && spare > 0) {
        // Two children with 60 to spare get 20 before, between and after them, on top of the plain
        // gap between.
        cursor = spare / (count + 1);
        gap += cursor;
    }

    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const Alignment alignment = AlignmentOf(rect, child);
        const Vec2 size(widths[i], along == 1
                                       ? heights[i]
                                       : HeightWithin(child, widths[i], room.y, alignment == Alignment::Stretch));
        const Vec2 outer = size + child.margin.Total();
        Vec2 corner;
        corner[along] = cursor;
        corner[across] = (room[across] - outer[across]) * ShareBefore(alignment);
        // The cursor counts downwards from the top while `y` grows upwards, hence the subtraction.
        PlaceInFlow(child, {area.min.x + corner.x, area.max.y - corner.y}, size);
        cursor += outer[along] + gap;
    }
}

void LayoutSolver::ArrangeGrid(RectTransform& rect, Children children, const Rect& area) {
    const GridPlan plan = PlanGrid(rect, children, area.Width());
    // Counts all columns, also those that stay empty, so a partly filled row starts at the same
    // left edge as a full one.
    const float used = plan.cellWidth * static_cast<float>(plan.columns) + Gaps(rect.gap.x, plan.columns);
    const float left = area.min.x + (area.Width() - used) * ShareBefore(rect.justify.value_or(Alignment::Center));
    const bool cellsDecide = rect.cellSize || rect.cellAspect > 0;
    Vec2 cursor(left, area.max.y);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const Vec2 cell(plan.cellWidth, plan.rowHeights[i / plan.columns]);
        const Alignment alignment = AlignmentOf(rect, child);
        const bool stretch = alignment == Alignment::Stretch;
        // In a grid whose cells have a set size or aspect, a stretched child fills its cell
        // exactly, past its own fixed size and limits. In all other cases it is measured below.
        Vec2 size = cell - child.margin.Total();
        if (!stretch || !cellsDecide) {
            size.x = WidthWithin(child, cell.x, stretch);
            size.y = HeightWithin(child, size.x, cell.y, stretch);
        }
        const Vec2 before = (cell - size - child.margin.Total()) * ShareBefore(alignment);
        PlaceInFlow(child, cursor + Vec2(before.x, -before.y), size);
        const bool endsRow = (i + 1) % plan.columns == 0;
        cursor = endsRow ? Vec2(left, cursor.y - cell.y - rect.gap.y) : cursor + Vec2(cell.x + rect.gap.x, 0);
    }
}

void LayoutSolver::PlaceStacked(RectTransform& child, const Rect& area) {
    const float width = WidthWithin(child, area.Width(), false);
    PlaceFree(child, child.margin.Shrink(area).Center(), {width, HeightWithin(child, width, area.Height(), false)});
}

void LayoutSolver::PlaceAnchored(RectTransform& child, const Rect& parent) {
    // An anchored rectangle depends on nothing but itself and its parent's rectangle, so one that has not changed
    // keeps its place when a sibling changes.
    if (!child.stale && child.placed && child.anchoredIn == parent)
        return LayOutPending(child);
    child.anchoredIn = parent;
    const Anchor& anchor = *child.anchor;
    // Anchors are fractions of the parent: from 0.25 to 0.75 of a width of 400 spans 200.
    const Rect span{parent.min + parent.Size() * anchor.min, parent.min + parent.Size() * anchor.max};
    const Rect stretched = child.margin.Shrink(span);
    const Rect within = child.margin.Shrink(parent);

    Vec2 size;
    // A width that is not stretched is held to the design width and not to the parent's, so it may
    // be wider than its parent.
    size.x = anchor.Stretches(0) ? Limit(child, 0, stretched.Width()) : WidthWithin(child, Canvas::designWidth, false);
    size.y =
        anchor.Stretches(1) ? Limit(child, 1, stretched.Height()) : HeightWithin(child, size.x, parent.Height(), false);
    Vec2 reference = within.min + within.Size() * anchor.min;
    // The reference is where the pivot goes. On a stretched axis it is set so that the rectangle
    // is centered in its span, even if a limit made it shorter or longer.
    for (int axis = 0; axis < 2; ++axis)
        if (anchor.Stretches(axis))
            reference[axis] = stretched.Center()[axis] + (child.Pivot()[axis] - 0.5f) * size[axis];
    PlaceFree(child, reference, size);
}

void LayoutSolver::PlaceInFlow(RectTransform& child, Vec2 topLeft, Vec2 size) {
    // Goes from the top left corner down to the bottom left one, then to the pivot: a size of 40
    // by 20 at (0, 100) with a centered pivot and no margins gives (20, 90).
    child.reference = topLeft + Vec2(child.margin.left, -child.margin.top - size.y) + size * child.Pivot();
    child.placed = true;
    // Arrange places the children by this rectangle's own position, so it has to be moved first.
    child.Reposition();
    Arrange(child, size);
}

void LayoutSolver::PlaceFree(RectTransform& child, Vec2 reference, Vec2 size) {
    // Where code has moved the object, it stays: from its anchor if it had one already, else on the very spot.
    if (!std::exchange(child.placed, true))
        child.reference = reference;
    // Must be read before the new reference is stored, because the offset belongs to the old one.
    child.offset = child.AnchoredPosition();
    child.reference = reference;
    child.Reposition();
    Arrange(child, size);
}

} // namespace tolvaris
