#pragma once

#include "core/Ref.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace tolvaris {

class AnnouncementView;
class ChatMessagesView;
class Joystick;
class PopupStack;
class ScrollView;
class TooltipManager;

/// Adds to `cards` the gap between each two of them that stand side by side or one above the other: what lies there
/// reads as part of them.
void AddGapsBetween(std::vector<Rect>& cards);

/// A part of the HUD or of a screen that fades out while something laid over it covers any of it: a card held open, an
/// open popup or its sheet (of an item's popup, its cards) other than the one it stands in, the card that asks the
/// player to wait for the server, the tutorial's card, or a banner in the room that a screen away from the World gives
/// up for it, such as the place of its counters, or the open chat window (unless it rises above it). What is left in
/// sight so never reads as cut text or a button cut in half; it fades back in once the cover has gone or moved off it.
/// What stands in the gap between two cards fades with them, so that nothing of the screen reads as part of them. One
/// that gives way to panels fades out too while such a panel is open, covered or not. While it is mostly faded out, its
/// buttons ignore taps, such as a second finger's beside the card.
class FadesUnderCards final : public Widget {
public:
    /// 1 in full sight, 0 faded out.
    float Shown() const { return shown; }
    void Affect(PaintState& state) const override;
    /// Once the cover has gone, its buttons take taps again at once, while it is still fading back in. A list's bar
    /// takes no taps of its own: the list under it is never held back.
    bool HoldsControlsBack() const override { return IsEnabled() && covered && shown < 0.5f && !barOnly; }

private:
    void OnUpdate() override;
    /// Whether an open card or sheet covers more than a sliver of it.
    bool Covered();

    float fadeDuration = 0.15f;
    /// On the joystick, its ring is what is measured: its rectangle spans the play area, where it waits for a finger.
    OptionalRef<Joystick> ring;
    /// On a row or cell of a scrolled list, which draws nothing beyond it, its own rectangle is what is measured, and
    /// only while the list shows it: a list may hold hundreds of them.
    bool measuresItselfOnly = false;
    /// On a scrolled list, only its bar is measured and faded: its rows fade each by themselves, so that those clear of
    /// the cards stay in sight.
    bool barOnly = false;
    /// Whether it fades out, wherever it stands, while a popup is open that the HUD gives way to: a part that serves
    /// only to get about the world, which is no use beside a trader's sheet and would stand over those it frames.
    bool givesWayToPanels = false;
    /// On what rises above the open chat window, as the loot toasts' columns do, the window is no card: such a column
    /// stands half over it while its lower toasts wait behind it, and faded as a whole it would hide the toasts that
    /// have found room above it.
    bool risesOverChat = false;
    SCENE_MEMBERS(FadesUnderCards, Widget, fadeDuration, ring, measuresItselfOnly, barOnly, givesWayToPanels,
                  risesOverChat)

    float shown = 1;
    bool covered = false;
    /// Whether the tutorial's card is what covers it.
    bool underLesson = false;
    Ref<TooltipManager> tooltips;
    Ref<PopupStack> popups;
    Ref<AnnouncementView> banners;
    Ref<ChatMessagesView> chat;
    WeakRef<Component> tutorial;
    Ref<SceneObject> blocker;
    /// The list that a row measuring only itself stands in, or that a bar is drawn by.
    Ref<ScrollView> list;
    bool looked = false;
};

} // namespace tolvaris
