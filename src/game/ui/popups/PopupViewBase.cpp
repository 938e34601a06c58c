#include "game/ui/popups/PopupViewBase.h"

#include "core/Random.h"
#include "engine/anim/Tweens.h"
#include "game/ui/popups/ViewManager.h"

namespace tolvaris {

Task<> PopupViewBase::Show() {
    return ScaleIn(Random::Range(0.2f, 0.3f));
}

Task<> PopupViewBase::ScaleIn(float duration) {
    Root().SetLocalScale(0);
    SetActive(true);
    co_await TweenScale(&Root(), 1, duration).SetEase(Ease::InOutCubic);
}

Task<> PopupViewBase::Hide() {
    // A Show that takes the tween over wins.
    if (co_await TweenScale(&Root(), 0, 0.2f))
        SetActive(false);
}

void PopupViewBase::Destroy() {
    if (viewManager)
        viewManager->Return(*this);
    else
        Object().Destroy();
}

} // namespace tolvaris
