/*
 * Passes the back button's clicks on to the event that the presenter follows.
 */
#include "game/hub/PlaceholderScreen.h"

#include "engine/ui/Button.h"

namespace tolvaris {

void PlaceholderScreenView::OnLoaded() {
    subscriptions += backButton->clicked.ForwardTo(backClicked);
}

} // namespace tolvaris
