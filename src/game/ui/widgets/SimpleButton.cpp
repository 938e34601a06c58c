/*
 * Passes the label and the enabled state through to the engine's widgets, and the engine button's
 * click on to `clicked`.
 */
#include "game/ui/widgets/SimpleButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace tolvaris {

const std::string& LabelledButton::GetLabel() const {
    // The caller gets a reference, so the text for a missing label must outlive the call.
    static const std::string none;
    return label ? label->Text() : none;
}

void LabelledButton::SetLabel(const std::string& text) {
    if (label)
        label->SetText(text);
}

bool LabelledButton::Interactable() const {
    return button->IsInteractable();
}

void LabelledButton::SetInteractable(bool interactable) {
    button->SetInteractable(interactable);
}

void SimpleButton::OnLoaded() {
    subscriptions += button->clicked.ForwardTo(clicked);
}

} // namespace tolvaris
