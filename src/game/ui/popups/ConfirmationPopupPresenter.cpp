#include "game/ui/popups/ConfirmationPopupPresenter.h"

namespace tolvaris {

ConfirmationPopupPresenter::ConfirmationPopupPresenter(IPopupStack& popupStack, Ref<IConfirmationPopupView> view)
    : PopupPresenterBase(view), popupStack(popupStack) {
    subscriptions += view->confirm.Subscribe(this, &ConfirmationPopupPresenter::OnConfirm);
    subscriptions += view->cancel.Subscribe(this, &ConfirmationPopupPresenter::OnCancel);
    subscriptions += popupStack.outsideClicked.Subscribe(this, &ConfirmationPopupPresenter::OnOutsideClicked);
}

void ConfirmationPopupPresenter::OnOutsideClicked() {
    if (HasFocus())
        SetResult(false);
}

void ConfirmationPopupPresenter::SetResult(bool result) {
    // One that somebody else has popped still takes taps while it shrinks.
    const bool wasOpen = popupStack.Contains(this);
    if (!answer.TrySetResult(result) || !wasOpen)
        return;
    // The waiter has run by now. If it popped this popup, meaning to close its own, that one is closed in exchange;
    // if it pushed the next one, that one stays.
    Ignore(popupStack.Contains(this) ? popupStack.Dismiss(this) : popupStack.Pop());
}

} // namespace tolvaris
