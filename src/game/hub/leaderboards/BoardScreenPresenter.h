#pragma once

#include "domain/player/PlayerRecords.h"
#include "game/hub/HubServices.h"
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

class IBoardScreenView : public virtual IScreenView {
public:
    Event<> backButtonClicked;
    Event<LeaderboardEntry> entryClicked;

    virtual void Initialize(const ClientState& clientState) = 0;
    virtual void UpdateEntries(const std::vector<LeaderboardEntry>& entries, const LeaderboardBlueprint& board) = 0;
    virtual void ClearEntries() = 0;
    virtual void ShowLoadingSpinner() = 0;
    virtual void HideLoadingSpinner() = 0;
};

/// A screen of the hub that lists the heroes of a leaderboard, and inspects the one that the player taps.
class BoardScreenPresenter : public IScreenPresenter {
public:
    Task<> Show() override;
    Task<> Hide() override { return boardView->Hide(); }

protected:
    BoardScreenPresenter(Ref<IBoardScreenView> view, ScreenManager& screenManager, const HubServices& services);

    BlueprintList<LeaderboardBlueprint> ActiveHeroBoards() const;
    /// Null when the game data has no board.
    const BlueprintPtr<LeaderboardBlueprint>& CurrentBoard() const { return currentBlueprint; }
    void ListBoard(BlueprintPtr<LeaderboardBlueprint> board);
    /// What is known of the entry's hero so far; it has the hero's id even before the profile has loaded.
    HeroPublicProfile ProfileOf(const LeaderboardEntry& entry) const;

    const HubServices services;
    Subscriptions subscriptions;

private:
    Task<> RefreshLeaderboard(BlueprintPtr<LeaderboardBlueprint> board);
    void OnEntryClicked(const LeaderboardEntry& entry);

    Ref<IBoardScreenView> boardView;
    BlueprintPtr<LeaderboardBlueprint> currentBlueprint;
    int inProgressCount = 0;
};

} // namespace tolvaris
