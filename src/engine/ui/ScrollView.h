#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Widget.h"

namespace tolvaris {

/// Shows a part of its children, down a column or grid or along a row, and lets the player drag and fling them.
/// Children with an anchor stay where they are. Content that fits cannot be dragged. Scrolling does no layout.
class ScrollView : public Widget, public IDragHandler, public IScrollHandler {
public:
    /// Units from the start of the content.
    float Position() const { return position; }
    /// Kept within the range. Stops any movement.
    void SetPosition(float value);
    /// By how much the content is longer than the view.
    float Range() const;
    void ScrollToStart() { SetPosition(0); }
    void ScrollToEnd() { SetPosition(Range()); }
    /// Moves no more than it takes to show a descendant.
    void ScrollIntoView(RectTransform& target);

    /// While false, the player cannot move the content.
    bool IsScrollingEnabled() const { return scrollingEnabled; }
    void SetScrollingEnabled(bool value) { Change(scrollingEnabled, value); }
    float EdgeFade() const { return edgeFade; }
    void SetEdgeFade(float value) { Change(edgeFade, value); }
    bool IsScrollbarShown() const { return Range() > 0.5f; }
    /// Where the bar is drawn, in the view's own units about its pivot; none while the content fits. It lies inside
    /// the view's far side: a list that leaves no room there has its rows' edges drawn under it.
    std::optional<Rect> ScrollbarRect() const;

    std::optional<ChildClip> ClipOfChildren() const override;
    void PaintOverChildren(Painter& painter) override;

    void OnDragPossible(const Pointer&) override { velocity = 0; }
    bool WantsDrag(const Pointer& pointer) const override;
    void OnBeginDrag(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    void OnEndDrag(const Pointer&) override { dragOrigin.reset(); }
    void OnScroll(const Pointer& pointer, float notches) override;

protected:
    void OnLoaded() override;
    void OnDisabled() override;

private:
    void OnLateUpdate() override;
    bool IsSideways() const { return GetRectTransform().scrollAxis == 0; }
    /// A point of the screen along the direction in which the position grows with a drag.
    float Along(Vec2 pixel) const;
    void MoveTo(float value);

    bool scrollingEnabled = true;
    Color scrollbarColor{1, 1, 1, 0.25f};
    /// How far content fades toward an edge beyond which there is more.
    float edgeFade = 32;

    float position = 0;
    float lastFramePosition = 0;
    float velocity = 0;
    /// While dragging: the position minus the pointer's place.
    std::optional<float> dragOrigin;

    SCENE_MEMBERS(ScrollView, Widget, scrollingEnabled, scrollbarColor, edgeFade)
};

} // namespace tolvaris
