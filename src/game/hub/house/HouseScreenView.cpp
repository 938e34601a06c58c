/*
 * Forwards the clicks of the menu's five buttons to the events of IHouseScreenView, so that the
 * view itself knows nothing of navigation.
 */
#include "game/hub/house/HouseScreenView.h"

#include "engine/ui/Button.h"

namespace tolvaris {

void HouseScreenView::OnLoaded() {
    subscriptions += backButton->clicked.ForwardTo(backClicked);
    subscriptions += craftButton->clicked.ForwardTo(craftClicked);
    subscriptions += buildButton->clicked.ForwardTo(buildClicked);
    subscriptions += missionButton->clicked.ForwardTo(missionClicked);
    subscriptions += minionButton->clicked.ForwardTo(minionClicked);
}

} // namespace tolvaris
