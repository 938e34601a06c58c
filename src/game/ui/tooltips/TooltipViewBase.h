#pragma once

#include "engine/anim/Tween.h"
#include "game/ui/tooltips/TooltipPresenterBase.h"

namespace tolvaris {

class Input;

/// The middle of all touches, or else the mouse while its primary button is held, in screen pixels.
std::optional<Vec2> FingerPosition(const Input& input);

/// Base of every tooltip's view: it opens at the finger, may follow it, and tells when it is lifted.
class TooltipViewBase : public Component, public virtual ITooltipView {
public:
    void Show() override;
    void Hide() override { ScaleTo(0); }
    void HideAndDestroy() override;
    /// Where the card shows, in screen pixels: its own rectangle where it draws one, or else the rectangles of what it
    /// holds side by side, such as an item's card and the one it is compared with, each with what hangs over its edge.
    std::vector<Rect> ShownRects() const;

protected:
    void OnDestroyed() override { release.Clear(); }

    bool followTouch = false;
    /// The share of the remaining distance that is covered in a second.
    float followSpeed = 0;
    /// From the finger to the card; it counts only with `followTouch`.
    Vec2 offset{0};
    /// Left, bottom, right and top of where the finger is taken to be, in the parent's units.
    Vec4 bounds{0};
    /// Whether it keeps its letters as large as a line that the player must read: where it has no room at its full
    /// size, it shrinks no further than that and rather moves aside.
    bool keepsTextReadable = false;

private:
    void OnUpdate() override;
    /// Moves `target` to the finger, and says whether there is one.
    bool TrackFinger();
    /// The place nearest to `wanted`, straight above or below it, where the card stays on the screen and within the
    /// sides of a popup under the finger that is wide enough for it, clear of the tooltips opened before it and of what
    /// keeps tooltips out; for a card that moves aside, where no such place is clear of what must stay in sight, also
    /// one beside it; or else where it covers least of them. A card opened from a word on an earlier card stands
    /// against that card instead, right above or below it and as near the word as it can, where that is clear.
    Vec2 KeepClear(Vec2 wanted);
    /// Where a card of this scale goes, and what it costs there: its distance from `wanted`, and what it covers. With
    /// `roomAbove`, the cards opened before it that hang above it are taken where they rise to make room for it: as
    /// high as the top of the screen, and what must stay in sight there, lets them. With `aside`, it may also stand
    /// beside what it keeps clear of.
    std::pair<Vec2, float> Place(Vec2 wanted, float scale, bool roomAbove = false, bool aside = false);
    Tween ScaleTo(float scale);
    /// Where the card is heading.
    Vec2 Wanted() const;
    /// The face of the open popup under the finger, in the parent's units, if any.
    std::optional<Rect> PopupBeneath() const;

    /// The least scale at which every line of it is still read, at most 1; 0 for a card that may shrink as it needs.
    float LeastReadableScale();

    SCENE_MEMBERS(TooltipViewBase, Component, followTouch, followSpeed, offset, bounds, keepsTextReadable)

    /// Absent until a finger has been seen.
    std::optional<Vec2> target;
    bool anyTouchLastFrame = false;
    /// The scale at which the card is shown: below 1 only where its full size has no room.
    float fitScale = 1;
    /// Set where no size of it finds a place above or below that leaves what must stay in sight clear.
    bool movesAside = false;
};

} // namespace tolvaris
