#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutValues.h"

#include <array>
#include <limits>

namespace tolvaris {

class UiSystem;
class Widget;

/// The rectangle of an object on a canvas, and how its children are arranged in it; `docs/widgets.md` has the rules.
///
/// The object's own position is the pivot, so moving, turning and scaling the SceneObject works as anywhere else and
/// costs no layout. On a screen canvas, world coordinates are screen pixels. The getters lay out first if they must.
class RectTransform : public Component {
public:
    RectTransform() { SetKind(&kind); }
    /// The object's rectangle, found without a cast: the layout looks through every child of a canvas.
    static RectTransform* Of(const SceneObject& object) {
        return static_cast<RectTransform*>(object.GetComponentOfKind(&kind));
    }

    /// Around the pivot, in the object's own units.
    Rect GetRect();
    /// Within the padding.
    Rect ContentRect() { return padding.Shrink(GetRect()); }
    Vec2 Size() { return GetRect().Size(); }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners();
    /// The box around the world corners.
    Rect ScreenRect();
    Vec2 ScreenToLocal(Vec2 pixel);

    /// From the anchor, or from the place that the parent's layout gives, to the pivot. `offset` in a scene file.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);

    /// The size; along a stretched axis, what it exceeds the span between the anchors by.
    Vec2 SizeDelta();
    void SetSizeDelta(Vec2 value);
    /// Without a value, the size follows the content or the layout again.
    void SetWidth(std::optional<float> value);
    void SetHeight(std::optional<float> value);
    /// The size that the content asks for, whatever width and height are set; the height at the present width.
    Vec2 PreferredSize();

    Vec2 AnchorMin() const { return anchor.value_or(Anchor{}).min; }
    Vec2 AnchorMax() const { return anchor.value_or(Anchor{}).max; }
    /// Takes the object out of its parent's layout. The pivot stays.
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot.value_or(anchor.value_or(Anchor{}).pivot); }
    void SetPivot(Vec2 value);
    const Insets& Margin() const { return margin; }
    void SetMargin(const Insets& value);
    const Insets& Padding() const { return padding; }
    void SetPadding(const Insets& value);

    /// Whether a tap in the rectangle stops here. Unless set, it does on controls, coloured boxes, textures and objects
    /// with a pointer handler, and does not on text and icons.
    bool TakesTaps() const;
    void SetTakesTaps(bool value) { takesTaps = value; }
    /// Shrinks the area that takes taps; negative values enlarge it.
    const Insets& TouchPadding() const { return touchPadding; }
    void SetTouchPadding(const Insets& value) { touchPadding = value; }

    /// Has this object laid out again before it is next drawn or measured. The engine's widgets call it themselves.
    void MarkLayoutStale();
    /// Brings the layout of the whole canvas up to date now.
    void UpdateLayout();

    const std::vector<Widget*>& Widgets() const { return widgets; }
    /// Whether the object is a canvas, which takes no part in the layout and drawing of what is above it.
    bool IsCanvas() const { return isCanvas; }
    /// Whether the parent's row, column or grid decides where it is.
    bool IsInFlow() const;
    /// The rectangle of the last layout, without laying out.
    Rect LastRect() const { return {-Pivot() * laidOutSize, (1.0f - Pivot()) * laidOutSize}; }

protected:
    void OnLoaded() override;
    void OnEnabled() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override { MarkLayoutStale(); }

private:
    friend class Canvas;
    friend class LayoutSolver;
    friend class ScrollView;
    friend class Widget;

    static constexpr float unlimited = std::numeric_limits<float>::infinity();
    static constexpr char kind = 0;
    /// Above every stamp in `laidOutAt`: a rectangle that has not found its scenes' UiSystem yet has none.
    static constexpr std::uint64_t noEpoch = std::numeric_limits<std::uint64_t>::max();

    template <class T>
    void ChangeLayout(T& member, const T& value);
    RectTransform* ParentRect() const;
    /// The UiSystem of the object's scenes, found once.
    UiSystem& Ui();
    /// The UiSystem's `layoutEpoch`, once the rectangle has found it.
    std::uint64_t LayoutEpoch() const;
    /// Has this rectangle and those below it walk their chains again when next asked: their place depends on this one.
    /// Those already due to walk are not entered, as no rectangle below one that is due is laid out still.
    void ForgetLaidOut();
    void GiveParentARectangle();
    /// Has `child` laid out with the next layout while this rectangle keeps its own.
    void LayOutLater(RectTransform& child);
    void Reposition();
    void SetScrollOffset(Vec2 value);

    // What finding a rectangle laid out reads, next to the component's own fields: a crowd's name plates ask for their
    // rectangles through chains of their own several times a frame.
    /// The UiSystem's `layoutEpoch` at which this rectangle and those above it were last found laid out, unless one of
    /// them has turned stale or come back on since: then 0. Only a change in its own chain sends a rectangle up that
    /// chain again, so a name plate that stays as it was is not laid out again because another changed.
    std::uint64_t laidOutAt = 0;
    /// Set when the rectangle joins an object whose scenes have one, or else when it first needs it.
    UiSystem* ui = nullptr;
    bool stale = true;
    bool isCanvas = false;
    /// Children to lay out although this rectangle stays as it is: anchored ones that changed, and those below which
    /// such a one waits.
    std::vector<Ref<RectTransform>> pending;

    std::optional<Anchor> anchor;
    std::optional<Vec2> pivot;
    Vec2 offset{0};
    Insets margin;
    Extent width;
    Extent height;
    BothExtents size{width, height};
    float minWidth = 0;
    float minHeight = 0;
    float maxWidth = unlimited;
    float maxHeight = unlimited;
    float grow = 0;
    std::optional<Alignment> alignSelf;

    LayoutKind layout = LayoutKind::Stack;
    Insets padding;
    Vec2 gap{0};
    std::optional<Alignment> align;
    std::optional<Alignment> justify;
    int columns = 0;
    std::optional<Vec2> cellSize;
    float cellAspect = 0;

    std::optional<bool> takesTaps;
    Insets touchPadding;

    std::vector<Widget*> widgets;
    /// The axis along which the children get all the room they ask for.
    std::optional<int> scrollAxis;
    Vec2 scrollOffset{0};
    float scrollRange = 0;

    bool placed = false;
    /// The parent whose `pending` holds this one; only compared.
    const RectTransform* pendingIn = nullptr;
    Vec2 laidOutSize{0};
    /// The parent's rectangle when an anchor last placed this one.
    Rect anchoredIn;
    /// Where the pivot is without `offset`, in the parent's units.
    Vec2 reference{0};
    /// The position that the object was last given here. If it has another, someone else has moved it.
    Vec2 writtenPosition{0};
    std::optional<float> contentWidth;
    /// A width, and the content's height at that width.
    std::optional<Vec2> contentHeight;

    SCENE_MEMBERS(RectTransform, Component, anchor, pivot, offset, margin, width, height, size, minWidth, minHeight,
                  maxWidth, maxHeight, grow, alignSelf, layout, padding, gap, align, justify, columns, cellSize,
                  cellAspect, takesTaps, touchPadding)
};

/// The rectangle of an object, or of a component's object. Without one it is an InvalidOperationError.
RectTransform& RectOf(const SceneObject& object);
RectTransform& RectOf(const Component& component);

} // namespace tolvaris
