/*
 * Ties a tooltip's life to the finger's release.
 */
#include "game/ui/tooltips/TooltipPresenterBase.h"

namespace tolvaris {

void TooltipPresenterBase::ShowUntilRelease() {
    baseView->Show();
    releaseSubscription = baseView->release.Subscribe([self = Ref<TooltipPresenterBase>(this)] { self->OnRelease(); });
}

void TooltipPresenterBase::OnRelease() {
    // Dropping the subscription may free the last other reference to this presenter, while
    // baseView is still needed.
    const Ref<TooltipPresenterBase> keepAlive = this;
    releaseSubscription = {};
    baseView->HideAndDestroy();
}

} // namespace tolvaris
