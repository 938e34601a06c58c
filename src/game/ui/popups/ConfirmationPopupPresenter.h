#pragma once

#include "game/ui/popups/PopupPresenterBase.h"

#include <string>

namespace tolvaris {

class IConfirmationPopupView : public virtual IPopupView {
public:
    Event<> confirm;
    Event<> cancel;

    /// The title and the message are rich text.
    virtual void Initialize(const std::string& title, const std::string& message, const std::string& confirmText,
                            const std::string& cancelText, bool disableConfirmButton, bool hideCancelButton) = 0;
};

/// A question with two answers, or a message with one.
class ConfirmationPopupPresenter final : public PopupPresenterBase {
public:
    ConfirmationPopupPresenter(IPopupStack& popupStack, Ref<IConfirmationPopupView> view);

    /// True for the confirm button, false for every other way out. The waiter resumes before the popup closes.
    Task<bool> WaitForResult() const { return answer.GetTask(); }

private:
    void OnConfirm() { SetResult(true); }
    void OnCancel() { SetResult(false); }
    void OnOutsideClicked();
    void SetResult(bool result);

    IPopupStack& popupStack;
    const CompletionSource<bool> answer = MakeAnswer(false);
};

} // namespace tolvaris
