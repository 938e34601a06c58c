#include "game/world/hud/FadesUnderCards.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Painter.h"
#include "game/items/popups/ItemPreviewPopupView.h"
#include "game/overlay/TooltipManager.h"
#include "game/ui/popups/PopupStack.h"
#include "game/ui/tooltips/TooltipViewBase.h"

#include <algorithm>
#include <iterator>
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
    std::vector<Rect> cards;
    if (tooltips)
        for (const Ref<SceneObject>& card : tooltips->Object().Children())
            if (const TooltipViewBase* const view = card->GetComponent<TooltipViewBase>();
                view && card->IsActiveInHierarchy() && card->LocalScale().y > 0)
                std::ranges::copy(view->ShownRects(), std::back_inserter(cards));
    if (popups)
        for (const Ref<SceneObject>& popup : popups->Object().Children())
            if (const ItemPreviewPopupView* const view = popup->GetComponent<ItemPreviewPopupView>();
                view && popup->IsActiveInHierarchy() && popup->LocalScale().y > 0)
                std::ranges::copy(view->ShownRects(), std::back_inserter(cards));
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
