#include "game/world/hud/FadesUnderCards.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Painter.h"
#include "game/overlay/TooltipManager.h"
#include "game/ui/tooltips/TooltipViewBase.h"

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
    if (!std::exchange(looked, true))
        tooltips = Scenes().Find<TooltipManager>();
    if (!tooltips)
        return false;
    const Rect own = GetRectTransform().ScreenRect();
    for (const Ref<SceneObject>& card : tooltips->Object().Children()) {
        const TooltipViewBase* const view = card->GetComponent<TooltipViewBase>();
        if (!view || !card->IsActiveInHierarchy() || !(card->LocalScale().y > 0))
            continue;
        for (const Rect& shown : view->ShownRects())
            if (const Rect shared = own.Intersection(shown); shared.Width() > 1 && shared.Height() > 1)
                return true;
    }
    return false;
}

} // namespace tolvaris
