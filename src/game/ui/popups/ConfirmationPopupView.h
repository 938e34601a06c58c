/*
 * Joins the scale animations of PopupViewBase to the events of IConfirmationPopupView, over the
 * labels and buttons of a confirmation popup.
 */
#pragma once

#include "game/ui/popups/ConfirmationPopupPresenter.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

class Button;
class Label;
class SimpleButton;

// Both bases derive virtually from IPopupView, so they share one such part, and PopupViewBase's
// Show, Hide and Destroy serve for the interface too.
class ConfirmationPopupView final : public PopupViewBase, public IConfirmationPopupView {
public:
    void Initialize(const std::string& title, const std::string& message, const std::string& confirmText,
                    const std::string& cancelText, bool disableConfirmButton, bool hideCancelButton) override;

private:
    void OnLoaded() override;

    Ref<Label> titleLabel;
    Ref<Label> messageLabel;
    Ref<SimpleButton> confirmButton;
    Ref<SimpleButton> cancelButton;
    Ref<Button> closeButton;
    SCENE_MEMBERS(ConfirmationPopupView, PopupViewBase, titleLabel, messageLabel, confirmButton, cancelButton,
                  closeButton)
};

} // namespace tolvaris
