#include "game/world/hud/FadesUnderCards.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Painter.h"
#include "game/overlay/TooltipManager.h"
#include "game/ui/popups/PopupStack.h"

#include <utility>

namespace tolvaris {

void FadesUnderCards::Affect(PaintState& state) const {
    state.tint.a *= shown;
}

void FadesUnderCards::OnUpdate() {
    const float step = fadeDuration > 0 ? UnscaledDeltaTime() / fadeDuration : 1;
    shown = MoveTowards(shown, Covered() ? 0.0f : 1.0f, step);
}

bool FadesUnderCards::Covered() {
    if (!std::exchange(looked, true)) {
        tooltips = Scenes().Find<TooltipManager>();
        popups = Scenes().Find<PopupStack>();
    }
    std::vector<Rect> cards = CardsOverTheWorld(tooltips.Get(), popups.Get());
    // A sheet that rises over the HUD would cut a button in half: the button gives way to it as to a card, and comes
    // back as soon as the sheet goes.
    if (popups) {
        const std::vector<Rect> sheets = popups->StackedFaces();
        cards.insert(cards.end(), sheets.begin(), sheets.end());
    }
    if (cards.empty())
        return false;
    // What it draws may reach past its own rectangle, as a button's caption does.
    for (const Ref<RectTransform>& part : Object().GetComponentsInChildren<RectTransform>()) {
        if (!part->Object().IsActiveInHierarchy())
            continue;
        const Rect box = part->ScreenRect();
        for (const Rect& card : cards)
            if (const Rect shared = box.Intersection(card); shared.Width() > 1 && shared.Height() > 1)
                return true;
    }
    return false;
}

} // namespace tolvaris
