/*
 * Extends the shared board view with the arena's controls. IBoardScreenView is a virtual base on
 * both sides, so its events exist once and the board code and the arena code use the same ones.
 */
#pragma once

#include "game/hub/leaderboards/ArenaScreenPresenter.h"
#include "game/hub/leaderboards/BoardScreenView.h"

namespace tolvaris {

class ArenaScreenView final : public BoardScreenView, public IArenaScreenView {
public:
    void SetTeams(const ArenaTeam& team1, const ArenaTeam& team2) override;

private:
    void OnLoaded() override;

    Ref<Button> fightButton;
    std::vector<Ref<Label>> team1Labels, team2Labels;
    SCENE_MEMBERS(ArenaScreenView, BoardScreenView, fightButton, team1Labels, team2Labels)
};

} // namespace tolvaris
