/*
 * Passes the board screen's clicks on to its events, hands entries to the list and turns the
 * loading spinner.
 */
#include "game/hub/leaderboards/BoardScreenView.h"

#include "engine/ui/Button.h"

namespace tolvaris {
namespace {

// One full turn a second; a frame of 0.1 seconds takes 36 degrees off the z angle.
constexpr float spinnerDegreesPerSecond = -360;

} // namespace

void BoardScreenView::OnLoaded() {
    subscriptions += backButton->clicked.ForwardTo(backButtonClicked);
    subscriptions += leaderboardListView->entryClicked.ForwardTo(entryClicked);
}

void BoardScreenView::OnUpdate() {
    // Unscaled time keeps the spinner turning at the same speed when game time is slowed or
    // stopped.
    if (loadingSpinner->IsActiveSelf())
        loadingSpinner->SetLocalEulerAngles(
            {0, 0, loadingSpinner->LocalEulerAngles().z + spinnerDegreesPerSecond * UnscaledDeltaTime()});
}

void BoardScreenView::UpdateEntries(const std::vector<LeaderboardEntry>& entries, const LeaderboardBlueprint& board) {
    leaderboardListView->SetEntries(entries, board, *clientState);
}

} // namespace tolvaris
