#pragma once

#include "engine/ui/RectTransform.h"

#include <span>

namespace tolvaris {

/// Measures and places rectangles. Widths come first and heights follow from them, because text wraps. Measurements
/// are kept, and a subtree that is neither stale nor resized is not entered.
class LayoutSolver {
public:
    /// `counter` goes up for each rectangle whose children are arranged.
    explicit LayoutSolver(std::uint64_t& counter) : arranged(counter) {}

    /// For a rectangle that no parent's layout reaches: a root, or one that is switched off.
    void LayOutAlone(RectTransform& rect, RectTransform* parent);
    /// Lays out the children below `rect` that changed while it kept its rectangle.
    void LayOutPending(RectTransform& rect);

    /// What the widgets and children of a rectangle ask for, with its padding.
    static float ContentWidth(RectTransform& rect);
    static float ContentHeight(RectTransform& rect, float width);
    /// The active children that have no anchor.
    static std::vector<RectTransform*> FlowChildren(const RectTransform& rect);

private:
    using Children = std::span<RectTransform* const>;

    struct GridPlan {
        size_t columns = 1;
        float cellWidth = 0;
        std::vector<float> rowHeights;
    };

    static float Limit(const RectTransform& rect, int axis, float length);
    static bool IsFixed(const RectTransform& rect, int axis);
    static bool CanShrink(const RectTransform& rect, int axis);
    static float Width(RectTransform& rect);
    static float Height(RectTransform& rect, float width);
    static Alignment AlignmentOf(const RectTransform& parent, const RectTransform& child);
    static float WidthWithin(RectTransform& child, float room, bool stretch);
    static float HeightWithin(RectTransform& child, float width, float room, bool stretch);
    static std::vector<float> ChildWidths(const RectTransform& rect, Children children, float room);
    static std::vector<float> ChildHeights(Children children, std::span<const float> widths);
    static float NaturalLength(const RectTransform& rect, Children children, int axis, std::span<const float> lengths);
    static void Distribute(const RectTransform& rect, Children children, int axis, float room,
                           std::span<float> lengths);
    static GridPlan PlanGrid(const RectTransform& rect, Children children, float room);

    void Arrange(RectTransform& rect, Vec2 size);
    void ArrangeLine(RectTransform& rect, Children children, const Rect& area);
    void ArrangeGrid(RectTransform& rect, Children children, const Rect& area);
    void PlaceStacked(RectTransform& child, const Rect& area);
    void PlaceAnchored(RectTransform& child, const Rect& parent);
    void PlaceInFlow(RectTransform& child, Vec2 topLeft, Vec2 size);
    void PlaceFree(RectTransform& child, Vec2 reference, Vec2 size);

    static void ForgetPending(RectTransform& rect);

    std::uint64_t& arranged;
};

} // namespace tolvaris
