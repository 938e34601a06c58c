/*
 * Turns the clicks of three buttons into the two events that the presenter listens to, and fills
 * in the texts and button states that it is given.
 */
#include "game/ui/popups/ConfirmationPopupView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {

void ConfirmationPopupView::OnLoaded() {
    subscriptions += confirmButton->clicked.ForwardTo(confirm);
    subscriptions += cancelButton->clicked.ForwardTo(cancel);
    // Closing counts as cancelling, so it still gives an answer when the cancel button is hidden.
    subscriptions += closeButton->clicked.ForwardTo(cancel);
}

void ConfirmationPopupView::Initialize(const std::string& title, const std::string& message,
                                       const std::string& confirmText, const std::string& cancelText,
                                       bool disableConfirmButton, bool hideCancelButton) {
    titleLabel->SetText(title);
    messageLabel->SetText(message);
    confirmButton->SetLabel(confirmText);
    // Both flags are written either way, so a later call can undo an earlier one.
    confirmButton->SetInteractable(!disableConfirmButton);
    cancelButton->SetLabel(cancelText);
    cancelButton->SetActive(!hideCancelButton);
}

} // namespace tolvaris
