/*
 * Shows and hides the talents screen by switching its object on and off, and forwards the back
 * button's click.
 */
#include "game/hero/talents/TalentsScreenView.h"

#include "engine/ui/Button.h"

namespace tolvaris {

void TalentsScreenView::OnLoaded() {
    subscriptions += backButton->clicked.ForwardTo(backClicked);
}

Task<> TalentsScreenView::Show() {
    SetActive(true);
    return {};
}

Task<> TalentsScreenView::Hide() {
    SetActive(false);
    return {};
}

} // namespace tolvaris
