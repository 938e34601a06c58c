/*
 * Drives the hero leaderboard screen: it hands the active boards to the view as tabs and lists the
 * board whose tab is clicked. Before a board is listed or the screen is shown again, it compares
 * the hero's own score with the last one seen and resets that board's refresh timer if it has
 * changed.
 */
#include "game/hub/leaderboards/LeaderboardScreenPresenter.h"

#include "core/Arithmetic.h"
#include "domain/Blueprints.h"
#include "game/state/ClientState.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/social/ILeaderboardManager.h"

namespace tolvaris {

LeaderboardScreenPresenter::LeaderboardScreenPresenter(Ref<ILeaderboardScreenView> view, ScreenManager& screenManager,
                                                       const HubServices& services)
    : BoardScreenPresenter(view, screenManager, services), view(view) {
    const auto boards = ActiveHeroBoards();
    view->SetTabs(boards);
    // The tabs must exist before one can be marked active. Without active boards no tab is opened.
    if (!boards.empty())
        ChangeTab(boards.front());
    subscriptions += view->tabClicked.Subscribe(this, &LeaderboardScreenPresenter::ChangeTab);
}

Task<> LeaderboardScreenPresenter::Show() {
    if (CurrentBoard())
        ResetRefreshTimerOnLocalChanges(*CurrentBoard());
    return BoardScreenPresenter::Show();
}

void LeaderboardScreenPresenter::ChangeTab(const BlueprintPtr<LeaderboardBlueprint>& board) {
    if (board == CurrentBoard())
        return;
    // Done ahead of ListBoard, so the listing already finds the timer reset.
    ResetRefreshTimerOnLocalChanges(*board);
    view->SetActiveTab(*board);
    ListBoard(board);
}

// Both remembered scores start at 0, so the first check of a board with a positive score counts as
// a change.
void LeaderboardScreenPresenter::ResetRefreshTimerOnLocalChanges(const LeaderboardBlueprint& board) {
    const ClientState& clientState = services.clientState;
    bool hasChanged = false;
    if (board.id == LeaderboardBlueprint::ItemLevel) {
        int itemLevel = 0;
        for (const EvaluatedItemPtr& item : clientState.inventoryState->GetEquippedItems())
            itemLevel = WrapAdd(itemLevel, item->itemLevel);
        // Only a new highest sum counts. After 120, a weaker set of 115 resets nothing and 120
        // stays remembered, while 121 resets the timer. The comparison has to come before the
        // maximum is updated.
        hasChanged = itemLevel > localMaxItemLevel;
        localMaxItemLevel = std::max(localMaxItemLevel, itemLevel);
    } else if (board.id == LeaderboardBlueprint::HeroLevel) {
        const int experience = clientState.progressionState->Get(ProgressionType::Hero).value.Value();
        // Unlike the item level, a difference in either direction counts here.
        hasChanged = std::exchange(localHeroXp, experience) != experience;
    }
    if (hasChanged)
        clientState.leaderboardManager->ResetRefreshTimer(board.id);
}

} // namespace tolvaris
