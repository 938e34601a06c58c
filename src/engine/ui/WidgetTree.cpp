/*
 * Walks the rectangles below one canvas to paint them, to find the object under a pixel or to list
 * what shows. Each walk starts from `RootMap` and multiplies in a local map per level, and
 * `ShownChild` decides for all three which children are entered. Painting carries map and clip in
 * the painter's state, the others as arguments. Painting and listing take a parent before its
 * children, in order; hit testing goes the opposite way, so it meets what was painted last first.
 */
#include "engine/ui/WidgetTree.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Painter.h"

#include <ranges>

namespace tolvaris {
namespace {

/// How far a row, a cell or their badges and shadows may reach beyond their rectangle without vanishing early.
constexpr Insets overhang = Insets::All(-96);

Affine LocalMap(const SceneObject& object) {
    return Affine::FromPose(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
}

Affine RootMap(const Canvas& canvas) {
    const Mat4& matrix = canvas.Object().WorldMatrix();
    // A world canvas is painted in its own units, as `DrawWorld` multiplies its matrix in on
    // submitting. For a screen canvas the two axes and the position are taken from the matrix.
    return canvas.IsInWorld() ? Affine{} : Affine{Vec2(matrix[0]), Vec2(matrix[1]), Vec2(matrix[3])};
}

/// The rectangle of a child that may show within `clip`, with its map; null for any other.
RectTransform* ShownChild(const SceneObject& child, const Affine& parentMap, const Rect& clip, Affine& map) {
    RectTransform* const rect = child.IsActiveSelf() ? child.GetComponent<RectTransform>() : nullptr;
    // A nested canvas is left to a walk of its own; entered here as well, it would be painted
    // twice.
    if (!rect || rect->IsCanvas())
        return nullptr;
    map = parentMap * LocalMap(child);
    if (map.IsDegenerate())
        return nullptr;
    // Shrinking by -96 grows the rectangle by 96 on each side, so a 100x40 row is tested as
    // 292x232. Children out of the flow are kept wherever they are.
    return map.Bounds(overhang.Shrink(rect->LastRect())).Overlaps(clip) || !rect->IsInFlow() ? rect : nullptr;
}

Rect ClipBelow(const RectTransform& rect, const Affine& map, Rect clip) {
    for (const Widget* const widget : rect.Widgets())
        if (const auto own = widget->ClipOfChildren())
            clip = own->rect.IsEmpty() ? Rect{} : clip.Intersection(map.Bounds(own->rect));
    return clip;
}

void Paint(RectTransform& rect, Painter& painter) {
    const auto enabledWidgets = [&] { return rect.Widgets() | std::views::filter(&Widget::IsEnabled); };
    // All effects come before the first `Paint`, so the order of the widgets does not decide which
    // of them are tinted.
    for (const Widget* const widget : enabledWidgets())
        widget->Affect(painter.state);
    // Leaves out the children too. The state stays changed on this return, which is why the caller
    // sets it anew for each child.
    if (painter.state.tint.a <= 0 || painter.state.transform.IsDegenerate())
        return;
    for (Widget* const widget : enabledWidgets())
        widget->Paint(painter);
    if (rect.Object().Children().empty())
        return;

    // Restored for `PaintOverChildren`, which must not be cut by the clip meant for the children.
    const PaintState own = painter.state;
    // Where a clip cuts children, the pixels that it cuts them at, and how opaque they are drawn.
    Rect cutAt;
    float cutOpacity = 1;
    for (const Widget* const widget : rect.Widgets()) {
        if (const auto clip = widget->ClipOfChildren()) {
            painter.ClipTo(clip->rect, clip->softness, clip->faintest);
            if (clip->cutOpacity < 1) {
                // Grown by one, so that a child flush with the edge is not taken for a cut one:
                // with the edge at 100, a child reaching 100.5 stays as it is and one reaching 103
                // is faded.
                cutAt = Insets::All(-1).Shrink(own.transform.Bounds(clip->rect));
                cutOpacity = clip->cutOpacity;
            }
        }
    }
    const PaintState inherited = painter.state;
    if (!inherited.clip.rect.IsEmpty()) {
        for (const Ref<SceneObject>& object : rect.Object().Children()) {
            // Undoes what the previous child and everything below it did to the state.
            painter.state = inherited;
            RectTransform* const child =
                ShownChild(*object, inherited.transform, inherited.clip.rect, painter.state.transform);
            if (!child)
                continue;
            if (cutOpacity < 1 && child->IsInFlow()) {
                const Rect bounds = painter.state.transform.Bounds(child->LastRect());
                // Differs when some part of the child sticks out. With a `cutOpacity` of 0.4, a
                // tint alpha of 0.5 becomes 0.2 for the child and all below it.
                if (bounds.Intersection(cutAt) != bounds)
                    painter.state.tint.a *= cutOpacity;
            }
            Paint(*child, painter);
        }
    }
    painter.state = own;
    for (Widget* const widget : enabledWidgets())
        widget->PaintOverChildren(painter);
}

SceneObject* HitTest(RectTransform& rect, const Affine& map, Vec2 pixel) {
    // A group that lets taps through takes its whole subtree out of the search.
    if (const auto* const group = rect.GetComponent<CanvasGroup>(); group && !group->BlocksTaps())
        return nullptr;
    // Given a small extent, because the intersection with a clip must not be empty when the pixel
    // lies inside it.
    const Rect spot{pixel, pixel + 0.01f};
    if (!ClipBelow(rect, map, spot).IsEmpty()) {
        const auto& children = rect.Object().Children();
        for (auto object = children.rbegin(); object != children.rend(); ++object) {
            Affine childMap;
            // Unlike in painting, nothing is passed over here: a child may well lie outside its parent.
            if (RectTransform* const child = ShownChild(**object, map, ClipRegion().rect, childMap))
                if (SceneObject* const hit = HitTest(*child, childMap, pixel))
                    return hit;
        }
    }
    // Reached when no child was hit, also when the clip shut the children out. The pixel is taken
    // back into the rectangle's own units, which needs an invertible map; `ShownChild` and
    // `HitTestCanvas` turn degenerate ones away.
    const bool inside = rect.TouchPadding().Shrink(rect.LastRect()).Contains(map.Inverse().Point(pixel));
    return inside && rect.TakesTaps() ? &rect.Object() : nullptr;
}

void Visit(RectTransform& rect, const Affine& map, const Rect& clip, int depth,
           const std::function<void(const VisibleWidget&)>& visit) {
    if (const auto* const group = rect.GetComponent<CanvasGroup>(); group && group->Alpha() <= 0)
        return;
    // A rectangle that does not show is not reported, but its children are still visited, as they
    // may lie outside it. Depths in the list can therefore skip a level.
    if (const Rect shown = map.Bounds(rect.LastRect()).Intersection(clip); !shown.IsEmpty())
        visit({rect, shown, depth});
    const Rect childClip = ClipBelow(rect, map, clip);
    for (const Ref<SceneObject>& object : rect.Object().Children()) {
        Affine childMap;
        if (RectTransform* const child = ShownChild(*object, map, childClip, childMap))
            Visit(*child, childMap, childClip, depth + 1, visit);
    }
}

} // namespace

void PaintCanvas(Canvas& canvas, Painter& painter) {
    painter.state = {.transform = RootMap(canvas)};
    Paint(canvas.GetRectTransform(), painter);
}

SceneObject* HitTestCanvas(Canvas& canvas, Vec2 pixel) {
    const Affine map = RootMap(canvas);
    return map.IsDegenerate() ? nullptr : HitTest(canvas.GetRectTransform(), map, pixel);
}

void VisitVisibleWidgets(Canvas& canvas, const std::function<void(const VisibleWidget&)>& visit) {
    const Affine map = RootMap(canvas);
    // The canvas's own bounds are the first clip, which is what leaves out widgets beyond the
    // screen.
    Visit(canvas.GetRectTransform(), map, map.Bounds(canvas.GetRectTransform().LastRect()), 0, visit);
}

} // namespace tolvaris
