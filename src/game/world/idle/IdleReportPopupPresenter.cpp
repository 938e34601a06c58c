#include "game/world/idle/IdleReportPopupPresenter.h"

namespace tolvaris {

IdleReportPopupPresenter::IdleReportPopupPresenter(IPopupStack& popupStack, Ref<IIdleReportPopupView> view)
    : PopupPresenterBase(view), popupStack(popupStack) {
    subscriptions += view->done.Subscribe(this, &IdleReportPopupPresenter::Close);
    subscriptions += popupStack.outsideClicked.Subscribe(this, &IdleReportPopupPresenter::Close);
}

void IdleReportPopupPresenter::Close() {
    if (!HasFocus())
        return;
    Ignore(popupStack.Close(this));
    closedTaskCompletionSource.TrySetResult();
}

} // namespace tolvaris
