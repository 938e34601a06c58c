/*
 * Fills the message labels and turns button clicks into the presenter's single event.
 */
#include "game/ui/popups/WorldObjectMessagePopupView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace tolvaris {

void MessagePopupViewBase::OnLoaded() {
    subscriptions += okButton->clicked.ForwardTo(okClicked);
    subscriptions += closeButton->clicked.ForwardTo(okClicked);
}

// The header is dropped here; a view that shows one overrides this.
void MessagePopupViewBase::Initialize(const std::string& message, const std::string&) {
    messageText->SetText(message);
}

void WorldObjectMessagePopupView::Initialize(const std::string& message, const std::string& header) {
    MessagePopupViewBase::Initialize(message, header);
    headerText->SetPlainText(header);
    // Set on each call, so a later non-empty header brings the label back.
    headerText->SetActive(!header.empty());
}

} // namespace tolvaris
