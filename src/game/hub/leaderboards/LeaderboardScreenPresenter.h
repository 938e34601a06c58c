#pragma once

#include "game/hub/leaderboards/BoardScreenPresenter.h"

namespace tolvaris {

class ILeaderboardScreenView : public virtual IBoardScreenView {
public:
    Event<BlueprintPtr<LeaderboardBlueprint>> tabClicked;

    virtual void SetTabs(const BlueprintList<LeaderboardBlueprint>& leaderboards) = 0;
    virtual void SetActiveTab(const LeaderboardBlueprint& board) = 0;
};

/// The hero leaderboards, a tab each.
class LeaderboardScreenPresenter final : public BoardScreenPresenter {
public:
    LeaderboardScreenPresenter(Ref<ILeaderboardScreenView> view, ScreenManager& screenManager,
                               const HubServices& services);

    Task<> Show() override;

private:
    void ChangeTab(const BlueprintPtr<LeaderboardBlueprint>& board);
    /// A player whose own score has changed expects to see that, however fresh the cached entries are.
    void ResetRefreshTimerOnLocalChanges(const LeaderboardBlueprint& board);

    Ref<ILeaderboardScreenView> view;
    int localMaxItemLevel = 0;
    int localHeroXp = 0;
};

} // namespace tolvaris
