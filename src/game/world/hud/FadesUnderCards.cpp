#include "game/world/hud/FadesUnderCards.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/chat/ChatMessagesView.h"
#include "game/overlay/AnnouncementView.h"
#include "game/overlay/IFTUEManager.h"
#include "game/overlay/TooltipManager.h"
#include "game/ui/popups/PopupStack.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tolvaris {

void AddGapsBetween(std::vector<Rect>& cards) {
    for (std::size_t i = 0, count = cards.size(); i < count; ++i)
        for (std::size_t j = 0; j < count; ++j) {
            const Rect a = cards[i];
            const Rect b = cards[j];
            if (a.max.x <= b.min.x && std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y))
                cards.push_back({{a.max.x, std::max(a.min.y, b.min.y)}, {b.min.x, std::min(a.max.y, b.max.y)}});
            if (a.max.y <= b.min.y && std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x))
                cards.push_back({{std::max(a.min.x, b.min.x), a.max.y}, {std::min(a.max.x, b.max.x), b.min.y}});
        }
}

void FadesUnderCards::Affect(PaintState& state) const {
    if (!barOnly)
        state.tint.a *= shown;
}

void FadesUnderCards::OnUpdate() {
    const float step = fadeDuration > 0 ? UnscaledDeltaTime() / fadeDuration : 1;
    covered = Covered();
    // The tutorial's card jumps to where it keeps clear of what it must, and what it cuts there goes with it.
    shown = covered && underLesson ? 0.0f : MoveTowards(shown, covered ? 0.0f : 1.0f, step);
    if (barOnly && list)
        list->SetScrollbarOpacity(shown);
}

bool FadesUnderCards::Covered() {
    underLesson = false;
    if (!std::exchange(looked, true)) {
        tooltips = Scenes().Find<TooltipManager>();
        popups = Scenes().Find<PopupStack>();
        banners = Scenes().Find<AnnouncementView>();
        chat = Scenes().Find<ChatMessagesView>();
        if (SceneObject* const wait = Scenes().FindObject("DisconnectedBlocker", Inactive::Include))
            blocker = wait->FindDescendant("Card", Inactive::Include);
        if (barOnly)
            list = Object().GetComponent<ScrollView>();
        else if (measuresItselfOnly && Object().Parent())
            list = Object().Parent()->GetComponentInParent<ScrollView>();
    }
    if (givesWayToPanels && popups && HudGivesWayOn(popups->Object()))
        return true;
    std::optional<Rect> measured;
    if (barOnly) {
        if (!list || list->IsDestroyed())
            return false;
        const std::optional<Rect> bar = list->ScrollbarRect();
        if (!bar)
            return false;
        // From the list's own units to the screen's.
        RectTransform& rect = list->GetRectTransform();
        const Rect screen = rect.ScreenRect();
        const Rect own = rect.LastRect();
        if (own.IsEmpty())
            return false;
        const Vec2 scale = screen.Size() / own.Size();
        measured = Rect{screen.min + (bar->min - own.min) * scale, screen.min + (bar->max - own.min) * scale};
    } else if (measuresItselfOnly) {
        measured = RectOf(Object()).ScreenRect();
        // Off the list's view it shows nothing and takes no taps.
        if (list && !list->IsDestroyed()) {
            const Rect shown = measured->Intersection(list->GetRectTransform().ScreenRect());
            if (!(shown.Width() > 1 && shown.Height() > 1))
                return false;
            measured = shown;
        }
    }
    std::vector<Rect> cards = CardsOverTheWorld(tooltips.Get(), nullptr);
    // A popup, or the card that asks the player to wait for the server, would cut it under their dim just as well.
    if (popups)
        std::ranges::copy(OpenPopupFaces(popups->Object(), &Object()), std::back_inserter(cards));
    if (blocker && blocker->IsActiveInHierarchy())
        cards.push_back(RectOf(*blocker).ScreenRect());
    // The open chat window, which the keyboard raises up to the buttons at the side of the HUD: they cannot be used
    // while the player types, and half under it they would show a rim with the caption cut off. What rises above it
    // on its own keeps what it cannot lift clear out of sight by itself.
    if (!risesOverChat && chat && !chat->IsDestroyed())
        if (const std::optional<Rect> window = chat->OpenWindowRect())
            cards.push_back(*window);
    // The tutorial's card, which would leave the foot of a button's caption in sight below it.
    if (!tutorial.Lock())
        tutorial = dynamic_cast<Component*>(Scenes().Find<IFTUEManager>(Inactive::Include));
    std::optional<Rect> lessonCard;
    if (const Ref<Component> lesson = tutorial.Lock(); lesson && !lesson->IsDestroyed())
        lessonCard = dynamic_cast<const IFTUEManager&>(*lesson).CardOnScreen();
    if (lessonCard)
        cards.push_back(*lessonCard);
    // Where a screen gives up its place to a banner, what stands there would be read through the banner's edges.
    if (banners && !banners->IsDestroyed())
        if (const std::optional<Rect> banner = banners->ShownInAScreensRoom())
            cards.push_back(*banner);
    if (cards.empty())
        return false;
    AddGapsBetween(cards);
    const auto cuts = [&](const Rect& box) {
        return std::ranges::any_of(cards, [&](const Rect& card) {
            const Rect shared = box.Intersection(card);
            const bool cut = shared.Width() > 1 && shared.Height() > 1;
            underLesson = underLesson || (cut && lessonCard && card == *lessonCard);
            return cut;
        });
    };
    if (ring)
        return cuts(ring->RingScreenRect());
    if (measured)
        return cuts(*measured);
    // What it draws may reach past its own rectangle, as a button's caption does.
    for (const Ref<RectTransform>& part : Object().GetComponentsInChildren<RectTransform>())
        if (part->Object().IsActiveInHierarchy() && cuts(part->ScreenRect()))
            return true;
    return false;
}

} // namespace tolvaris
