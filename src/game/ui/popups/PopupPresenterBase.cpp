/*
 * Carries out the focus, disposal and answers that popup presenters share. Disposal runs once, and
 * ends the waits last.
 */
#include "game/ui/popups/PopupPresenterBase.h"

#include "core/Scheduler.h"
#include "core/ScopeGuard.h"

namespace tolvaris {

void PopupPresenterBase::SetFocus(bool value) {
    hasFocus = value;
    baseView->SetFocus(value);
}

void PopupPresenterBase::Dispose() {
    if (std::exchange(disposed, true))
        return;
    // Dropping the subscriptions or resuming a waiter may release the last other reference while
    // this still runs.
    Scheduler::Current().KeepUntilNextFrame(this);
    // Runs on leaving the function, so after OnDisposed, and even if that throws.
    const ScopeGuard finish([this] {
        baseView->Destroy();
        // The list is emptied first, so a waiter that resumes here cannot disturb the loop.
        for (const auto& endWait : std::exchange(openWaits, {}))
            endWait();
    });
    subscriptions.Clear();
    OnDisposed();
}

CompletionSource<> PopupPresenterBase::MakeAnswer() {
    const CompletionSource<> source;
    openWaits.push_back([source] { source.TrySetResult(); });
    return source;
}

ClosablePopupPresenter::ClosablePopupPresenter(IPopupStack& popupStack, Ref<IPopupView> view)
    : PopupPresenterBase(std::move(view)), popupStack(popupStack) {
    subscriptions += popupStack.outsideClicked.Subscribe(this, &ClosablePopupPresenter::Close);
}

void ClosablePopupPresenter::Close() {
    if (!HasFocus())
        return;
    // The popup leaves the stack before the answer is given, so a waiter that resumes finds it
    // gone.
    Ignore(popupStack.Close(this));
    answer.TrySetResult();
}

} // namespace tolvaris
