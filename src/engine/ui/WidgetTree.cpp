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
    return canvas.IsInWorld() ? Affine{} : Affine{Vec2(matrix[0]), Vec2(matrix[1]), Vec2(matrix[3])};
}

/// The rectangle of a child that may show within `clip`, with its map; null for any other.
RectTransform* ShownChild(const SceneObject& child, const Affine& parentMap, const Rect& clip, Affine& map) {
    RectTransform* const rect = child.IsActiveSelf() ? child.GetComponent<RectTransform>() : nullptr;
    if (!rect || rect->IsCanvas())
        return nullptr;
    map = parentMap * LocalMap(child);
    if (map.IsDegenerate())
        return nullptr;
    return map.Bounds(overhang.Shrink(rect->LastRect())).Overlaps(clip) || !rect->IsInFlow() ? rect : nullptr;
}

/// The clip of a list that fades its children whole, if `rect` is one.
std::optional<Widget::ChildClip> WholeClipOf(const RectTransform& rect) {
    for (const Widget* const widget : rect.Widgets())
        if (auto clip = widget->ClipOfChildren(); clip && clip->fadesChildrenWhole)
            return clip;
    return std::nullopt;
}

/// How strongly a child of such a list is drawn, from 1 clear of the soft bands down to 0 at an edge; 0 too for one
/// that reaches over an edge. None for a child too large to fit between the bands, such as a long text, which the soft
/// clip fades instead, or for one with an anchor, which does not scroll.
std::optional<float> WholeShare(const Widget::ChildClip& clip, const SceneObject& child, const RectTransform& rect) {
    if (!rect.IsInFlow())
        return std::nullopt;
    const Rect box = LocalMap(child).Bounds(rect.LastRect());
    const Rect& view = clip.rect;
    const Insets& band = clip.softness;
    if (const Vec2 room = view.Size() - band.Total(); box.Width() > room.x + 1 || box.Height() > room.y + 1)
        return std::nullopt;
    float share = 1;
    for (const auto [inside, width] :
         {std::pair(box.min.x - view.min.x, band.left), std::pair(view.max.x - box.max.x, band.right),
          std::pair(box.min.y - view.min.y, band.bottom), std::pair(view.max.y - box.max.y, band.top)})
        share = inside < -0.5f ? 0 : width > 0 ? std::min(share, Clamp01(inside / width)) : share;
    return share;
}

/// The share of a child drawn where its parent fades its children whole, else 1.
float ShareOf(const std::optional<Widget::ChildClip>& whole, const SceneObject& child, const RectTransform& rect) {
    return whole ? WholeShare(*whole, child, rect).value_or(1.0f) : 1.0f;
}

Rect ClipBelow(const RectTransform& rect, const Affine& map, Rect clip) {
    for (const Widget* const widget : rect.Widgets())
        if (const auto own = widget->ClipOfChildren())
            clip = own->rect.IsEmpty() ? Rect{} : clip.Intersection(map.Bounds(own->rect));
    return clip;
}

void Paint(RectTransform& rect, Painter& painter) {
    const auto enabledWidgets = [&] { return rect.Widgets() | std::views::filter(&Widget::IsEnabled); };
    for (const Widget* const widget : enabledWidgets())
        widget->Affect(painter.state);
    if (painter.state.tint.a <= 0 || painter.state.transform.IsDegenerate())
        return;
    for (Widget* const widget : enabledWidgets())
        widget->Paint(painter);
    if (rect.Object().Children().empty())
        return;

    const PaintState own = painter.state;
    const std::optional<Widget::ChildClip> whole = WholeClipOf(rect);
    // The children that a list fades whole keep clear of its edges, and need no soft edge there.
    const auto clipped = [&](bool soft) {
        painter.state = own;
        for (const Widget* const widget : rect.Widgets())
            if (const auto clip = widget->ClipOfChildren())
                painter.ClipTo(clip->rect, soft || !clip->fadesChildrenWhole ? clip->softness : Insets{});
        return painter.state;
    };
    const PaintState inherited = clipped(true);
    const PaintState hard = whole ? clipped(false) : inherited;
    if (!inherited.clip.rect.IsEmpty()) {
        for (const Ref<SceneObject>& object : rect.Object().Children()) {
            painter.state = inherited;
            RectTransform* const child =
                ShownChild(*object, inherited.transform, inherited.clip.rect, painter.state.transform);
            if (!child)
                continue;
            if (const std::optional<float> share = whole ? WholeShare(*whole, *object, *child) : std::nullopt) {
                if (*share <= 0)
                    continue;
                painter.state.clip = hard.clip;
                painter.state.tint.a *= *share;
            }
            Paint(*child, painter);
        }
    }
    painter.state = own;
    for (Widget* const widget : enabledWidgets())
        widget->PaintOverChildren(painter);
}

SceneObject* HitTest(RectTransform& rect, const Affine& map, Vec2 pixel) {
    if (const auto* const group = rect.GetComponent<CanvasGroup>(); group && !group->BlocksTaps())
        return nullptr;
    const Rect spot{pixel, pixel + 0.01f};
    if (!ClipBelow(rect, map, spot).IsEmpty()) {
        const std::optional<Widget::ChildClip> whole = WholeClipOf(rect);
        const auto& children = rect.Object().Children();
        for (auto object = children.rbegin(); object != children.rend(); ++object) {
            Affine childMap;
            // Unlike in painting, nothing is passed over here: a child may well lie outside its parent. But a row
            // that a list has faded down to less than half takes no taps.
            if (RectTransform* const child = ShownChild(**object, map, ClipRegion().rect, childMap);
                child && ShareOf(whole, **object, *child) >= 0.5f)
                if (SceneObject* const hit = HitTest(*child, childMap, pixel))
                    return hit;
        }
    }
    const bool inside = rect.TouchPadding().Shrink(rect.LastRect()).Contains(map.Inverse().Point(pixel));
    return inside && rect.TakesTaps() ? &rect.Object() : nullptr;
}

void Visit(RectTransform& rect, const Affine& map, const Rect& clip, int depth,
           const std::function<void(const VisibleWidget&)>& visit) {
    if (const auto* const group = rect.GetComponent<CanvasGroup>(); group && group->Alpha() <= 0)
        return;
    if (const Rect shown = map.Bounds(rect.LastRect()).Intersection(clip); !shown.IsEmpty())
        visit({rect, shown, depth});
    const Rect childClip = ClipBelow(rect, map, clip);
    const std::optional<Widget::ChildClip> whole = WholeClipOf(rect);
    for (const Ref<SceneObject>& object : rect.Object().Children()) {
        Affine childMap;
        if (RectTransform* const child = ShownChild(*object, map, childClip, childMap);
            child && ShareOf(whole, *object, *child) > 0)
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
    Visit(canvas.GetRectTransform(), map, map.Bounds(canvas.GetRectTransform().LastRect()), 0, visit);
}

} // namespace tolvaris
