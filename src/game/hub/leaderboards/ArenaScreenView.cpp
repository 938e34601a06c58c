/*
 * Adds two lists of names, a fight button and the list's team buttons to the board screen, keeping
 * no picks of its own.
 */
#include "game/hub/leaderboards/ArenaScreenView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace tolvaris {
namespace {

// Runs over the labels rather than the team, so that slots freed by a removed hero are blanked.
void ShowNames(const std::vector<Ref<Label>>& labels, const ArenaTeam& team) {
    for (std::size_t slot = 0; slot < labels.size(); ++slot)
        labels[slot]->SetPlainText(slot < team.size() ? team[slot].name : "");
}

} // namespace

void ArenaScreenView::OnLoaded() {
    // The base connects the back button and the taps on entries, which would go unheard without
    // this call.
    BoardScreenView::OnLoaded();
    subscriptions += fightButton->clicked.ForwardTo(fightClicked);
    subscriptions += List().teamClicked.ForwardTo(teamClicked);
    List().EnableTeamButtons();
}

void ArenaScreenView::SetTeams(const ArenaTeam& team1, const ArenaTeam& team2) {
    ShowNames(team1Labels, team1);
    ShowNames(team2Labels, team2);
    fightButton->SetActive(!team1.empty() && !team2.empty());
}

} // namespace tolvaris
