#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Widget.h"

namespace tolvaris {

/// Shows a part of its children, down a column or grid or along a row, and lets the player drag and fling them.
/// Children with an anchor stay where they are. Content that fits cannot be dragged. Scrolling does no layout.
/// When a drag or fling comes to rest, the content eases on until the view's start lies on the edge between two rows,
/// or at either end, so that no strip of a row shows there; a row longer than the view may rest anywhere.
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
    /// Shows a descendant whole, clear of the faded edges, moving as little as it can while coming to rest where a
    /// drag would; where no such place shows it whole, moves no more than it takes to show it.
    void ScrollIntoView(RectTransform& target);
    /// Where the content may come to rest: both ends, and every place at which the view's start lies on the far edge
    /// of a row, in order. Two that lie further apart than the view is long have a row between them that is longer
    /// than the view, and any place between them is one to rest at.
    std::vector<float> RestingPlaces();

    /// While false, the player cannot move the content.
    bool IsScrollingEnabled() const { return scrollingEnabled; }
    void SetScrollingEnabled(bool value) { Change(scrollingEnabled, value); }
    float EdgeFade() const { return edgeFade; }
    void SetEdgeFade(float value) { Change(edgeFade, value); }
    bool IsScrollbarShown() const { return Range() > 0.5f; }
    bool Peeks() const { return peeks; }
    /// Where the bar is drawn, in the view's own units about its pivot; none while the content fits. It lies inside
    /// the view's far side: a list that leaves no room there has its rows' edges drawn under it.
    std::optional<Rect> ScrollbarRect() const;
    /// Over the bar's own colour, 1 in full sight: the bar may fade out by itself, while its rows stay.
    void SetScrollbarOpacity(float value) { scrollbarOpacity = value; }

    /// Once at rest, it stops on whole rows: a row that an edge would cut is left out, along with the part of the view
    /// beyond the last whole row, and that row fades out toward the edge, to `fadesTo` at its far side, where more
    /// follows. Where its start cannot lie on a row's edge, at the end of the content or where a row brought
    /// into view could not be shown whole from such a place, a row that an edge cuts by more than a strip shows,
    /// fading out to nothing toward that edge; so does the row that the far edge cuts of a list that peeks. The lines
    /// of a text longer than the view count as its rows. No line of text is cut off while still bright, and a list
    /// that goes on never looks finished. Once the rows stop, this look eases in over a moment from the one they had
    /// while moving.
    std::optional<ChildClip> ClipOfChildren() const override;
    void PaintOverChildren(Painter& painter) override;

    void OnDragPossible(const Pointer&) override { Stop(); }
    bool WantsDrag(const Pointer& pointer) const override;
    void OnBeginDrag(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    void OnEndDrag(const Pointer&) override;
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
    void Stop();
    /// Of the resting places, the one at which content let go toward `place` settles; none while it may rest there.
    std::optional<float> SettlingPlace(float place);
    /// Along each edge, once at rest, in the view's own units.
    struct EdgesAtRest {
        /// How far in the view leaves out what lies beyond its whole rows.
        Insets leftOut;
        /// How far in a row shows that the edge cuts, where it is not left out.
        Insets cutRows;
    };
    bool IsMoving() const { return dragOrigin || velocity != 0 || settleWhenSlow || settleTarget; }
    /// None while it moves or shows no whole row.
    std::optional<EdgesAtRest> RowsAtTheEdges() const;
    /// What shows of the children: as they move, or as they stand at rest.
    ChildClip ClipAt(const std::optional<EdgesAtRest>& rest) const;
    /// The ends of a rectangle of the screen along the direction of the position, the nearer to the end first.
    std::pair<float, float> Ends(const Rect& pixels) const;

    bool scrollingEnabled = true;
    Color scrollbarColor{1, 1, 1, 0.25f};
    float scrollbarOpacity = 1;
    /// How far content fades toward an edge beyond which there is more, and at rest at least across half of what shows
    /// of a row that the edge cuts. At 0 nothing fades.
    float edgeFade = 32;
    /// How opaque the whole row at an edge with more beyond is drawn right at that edge, once at rest: at 0 it fades
    /// out to nothing there; above, a row of text whose fade spans its letters is still read whole, as going on.
    float fadesTo = 0;
    /// At rest, also where its start lies on a row's edge, a row that its far edge cuts by more than a strip shows,
    /// fading out to nothing toward that edge: for a list that fills a panel down to its foot, where leaving that row
    /// out would leave an empty band as long as most of a row.
    bool peeks = false;

    float position = 0;
    float lastFramePosition = 0;
    float velocity = 0;
    /// While dragging: the position minus the pointer's place.
    std::optional<float> dragOrigin;
    /// Set when a drag ends: the content settles once it has slowed down.
    bool settleWhenSlow = false;
    /// Where the content eases to after a drag or fling.
    std::optional<float> settleTarget;
    /// How far the look at rest has come in since the content last moved, from 0 to 1. A list that has not moved
    /// shows it whole.
    float restShown = 1;

    SCENE_MEMBERS(ScrollView, Widget, scrollingEnabled, scrollbarColor, edgeFade, fadesTo, peeks)
};

} // namespace tolvaris
