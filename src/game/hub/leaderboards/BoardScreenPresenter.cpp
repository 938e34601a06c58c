/*
 * Loads a leaderboard into its view and opens the inspect popup for a tapped entry, while derived
 * screens choose the board through ListBoard. Showing the screen loads the current board again.
 * Refreshes can overlap, so a counter governs the spinner and answers for a board that is no
 * longer current are dropped.
 */
#include "game/hub/leaderboards/BoardScreenPresenter.h"

#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/hub/HubScreenPresenter.h"
#include "game/hub/inspect/InspectPlayerPopupPresenter.h"
#include "game/state/ClientState.h"
#include "game/state/social/IHeroPublicProfileProvider.h"
#include "game/state/social/ILeaderboardManager.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {

BoardScreenPresenter::BoardScreenPresenter(Ref<IBoardScreenView> view, ScreenManager& screenManager,
                                           const HubServices& services)
    : services(services), boardView(view) {
    // Comes before anything is listed, because the view needs the client state to draw entries.
    view->Initialize(services.clientState);
    subscriptions += screenManager.ChangeScreenOn<HubScreenPresenter>(view->backButtonClicked);
    subscriptions += view->entryClicked.Subscribe(this, &BoardScreenPresenter::OnEntryClicked);
}

Task<> BoardScreenPresenter::Show() {
    // The old entries stay in view during this refresh, and the screen opens without waiting for
    // it.
    if (currentBlueprint)
        Ignore(RefreshLeaderboard(currentBlueprint));
    return boardView->Show();
}

BlueprintList<LeaderboardBlueprint> BoardScreenPresenter::ActiveHeroBoards() const {
    auto boards = services.clientState.blueprintProvider->Blueprints().ListOf<LeaderboardBlueprint>();
    std::erase_if(boards, [](const auto& board) { return board->type != LeaderboardType::Hero || !board->active; });
    return boards;
}

void BoardScreenPresenter::ListBoard(BlueprintPtr<LeaderboardBlueprint> board) {
    currentBlueprint = std::move(board);
    // Cleared before the request, so that the previous board's entries do not pass for the new
    // one's while it loads.
    boardView->ClearEntries();
    Ignore(RefreshLeaderboard(currentBlueprint));
}

HeroPublicProfile BoardScreenPresenter::ProfileOf(const LeaderboardEntry& entry) const {
    HeroPublicProfile profile = services.clientState.heroPublicProfileProvider->Get(entry.sourceId).Value();
    // Set from the entry because the profile may not have loaded, and both the popup and the arena
    // load the rest by this id.
    profile.heroId = entry.sourceId;
    return profile;
}

Task<> BoardScreenPresenter::RefreshLeaderboard(BlueprintPtr<LeaderboardBlueprint> board) {
    Log::Info("{}", ++inProgressCount);
    boardView->ShowLoadingSpinner();
    // Must stand before the await, so that it also runs when the request throws. Two overlapping
    // refreshes take the count through 1, 2, 1 and 0, and the spinner goes only at 0.
    const ScopeGuard countDown([this] {
        if (--inProgressCount == 0)
            boardView->HideLoadingSpinner();
    });

    const auto entries = co_await services.clientState.leaderboardManager->GetEntries(board->id);
    // The board may have changed during the await: if A is asked for and then B, a late answer for
    // A is skipped.
    if (board == currentBlueprint)
        boardView->UpdateEntries(entries, *board);
}

void BoardScreenPresenter::OnEntryClicked(const LeaderboardEntry& entry) {
    Ignore(services.popupManager.ShowInspectPlayerPopup(ProfileOf(entry), false));
}

} // namespace tolvaris
