#pragma once

#include "combat/CombatUnitConfig.h"
#include "game/hub/leaderboards/BoardScreenPresenter.h"

namespace tolvaris {

struct ArenaFighter;

using ArenaTeam = std::vector<HeroPublicProfile>;

class IArenaScreenView : public virtual IBoardScreenView {
public:
    Event<> fightClicked;
    Event<LeaderboardEntry, CombatTeam> teamClicked;

    virtual void SetTeams(const ArenaTeam& team1, const ArenaTeam& team2) = 0;
};

/// Lets the player pick two teams from a leaderboard and watch them fight. The server hears nothing of the fight.
class ArenaScreenPresenter final : public BoardScreenPresenter {
public:
    ArenaScreenPresenter(Ref<IArenaScreenView> view, ScreenManager& screenManager, const HubServices& services);

    /// What the popup after a fight says: the winning team and its heroes, or that it was a draw.
    static std::string ResultMessage(CombatTeam winner, const std::vector<ArenaFighter>& teamOne,
                                     const std::vector<ArenaFighter>& teamTwo);

private:
    void OnTeamClicked(const LeaderboardEntry& entry, CombatTeam team);
    /// Gives a hero who was picked before the profile had loaded a name in the team.
    Task<> CompletePick(std::int64_t heroId);
    Task<> StartFight();
    Task<> WatchFight(ArenaTeam first, ArenaTeam second);
    Task<std::vector<ArenaFighter>> PrepareTeam(ArenaTeam team);
    Task<ArenaFighter> PrepareHero(std::int64_t heroId);

    Ref<IArenaScreenView> view;
    ArenaTeam team1, team2;
    bool isFighting = false;
};

} // namespace tolvaris
