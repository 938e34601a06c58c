/*
 * Forwards the clicks of the hub menu's buttons to the events of the view interface, so that the
 * presenter needs no knowledge of the widgets; the quest log button raises questsClicked.
 */
#include "game/hub/HubScreenView.h"

#include "engine/ui/Button.h"

namespace tolvaris {

void HubScreenView::OnLoaded() {
    subscriptions += backButton->clicked.ForwardTo(backClicked);
    subscriptions += eventButton->clicked.ForwardTo(eventClicked);
    subscriptions += newsButton->clicked.ForwardTo(newsClicked);
    subscriptions += leaderboardsButton->clicked.ForwardTo(leaderboardsClicked);
    subscriptions += questLogButton->clicked.ForwardTo(questsClicked);
    subscriptions += settingsButton->clicked.ForwardTo(settingsClicked);
    subscriptions += arenaButton->clicked.ForwardTo(arenaClicked);
}

} // namespace tolvaris
