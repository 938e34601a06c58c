#include "game/world/hud/FadesUnderCards.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "game/overlay/AnnouncementView.h"
#include "game/overlay/TooltipManager.h"
#include "game/ui/popups/PopupStack.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tolvaris {

void FadesUnderCards::Affect(PaintState& state) const {
    state.tint.a *= shown;
}

void FadesUnderCards::OnUpdate() {
    const float step = fadeDuration > 0 ? UnscaledDeltaTime() / fadeDuration : 1;
    covered = Covered();
    shown = MoveTowards(shown, covered ? 0.0f : 1.0f, step);
}

bool FadesUnderCards::Covered() {
    if (!std::exchange(looked, true)) {
        tooltips = Scenes().Find<TooltipManager>();
        popups = Scenes().Find<PopupStack>();
        banners = Scenes().Find<AnnouncementView>();
        if (SceneObject* const wait = Scenes().FindObject("DisconnectedBlocker", Inactive::Include))
            blocker = wait->FindDescendant("Card", Inactive::Include);
    }
    std::vector<Rect> cards = CardsOverTheWorld(tooltips.Get(), nullptr);
    // A popup, or the card that asks the player to wait for the server, would cut it under their dim just as well.
    if (popups)
        std::ranges::copy(OpenPopupFaces(popups->Object(), &Object()), std::back_inserter(cards));
    if (blocker && blocker->IsActiveInHierarchy())
        cards.push_back(RectOf(*blocker).ScreenRect());
    // Where a screen gives up its place to a banner, what stands there would be read through the banner's edges.
    if (banners && !banners->IsDestroyed())
        if (const std::optional<Rect> banner = banners->ShownInAScreensRoom())
            cards.push_back(*banner);
    if (cards.empty())
        return false;
    const auto cuts = [&](const Rect& box) {
        return std::ranges::any_of(cards, [&](const Rect& card) {
            const Rect shared = box.Intersection(card);
            return shared.Width() > 1 && shared.Height() > 1;
        });
    };
    if (ring)
        return cuts(ring->RingScreenRect());
    if (measuresItselfOnly)
        return cuts(RectOf(Object()).ScreenRect());
    // What it draws may reach past its own rectangle, as a button's caption does.
    for (const Ref<RectTransform>& part : Object().GetComponentsInChildren<RectTransform>())
        if (part->Object().IsActiveInHierarchy() && cuts(part->ScreenRect()))
            return true;
    return false;
}

} // namespace tolvaris
