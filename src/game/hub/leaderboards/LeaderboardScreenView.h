/*
 * Declares the tab button and the screen view that creates one for each leaderboard. The view
 * implements the presenter's interface on top of the common board screen, and the buttons report
 * back to it by event.
 */
#pragma once

#include "game/hub/leaderboards/BoardScreenView.h"
#include "game/hub/leaderboards/LeaderboardScreenPresenter.h"

namespace tolvaris {

class LeaderboardTabButton final : public Component {
public:
    // Carries the button itself, from which the receiver reads the board.
    Event<LeaderboardTabButton*> clicked;

    void Initialize(BlueprintPtr<LeaderboardBlueprint> board);
    // Null until Initialize has run.
    const BlueprintPtr<LeaderboardBlueprint>& Blueprint() const { return blueprint; }
    void SetSelected(bool selected);

private:
    void OnLoaded() override;

    Ref<Button> button;
    Ref<Label> label;
    Ref<SceneObject> highlight;
    SCENE_MEMBERS(LeaderboardTabButton, Component, button, label, highlight)

    BlueprintPtr<LeaderboardBlueprint> blueprint;
};

class LeaderboardScreenView final : public BoardScreenView, public ILeaderboardScreenView {
public:
    void SetTabs(const BlueprintList<LeaderboardBlueprint>& leaderboards) override;
    void SetActiveTab(const LeaderboardBlueprint& board) override;

private:
    // Copied once per board, each copy placed under tabRoot.
    Template<LeaderboardTabButton> tabButtonPrefab;
    Ref<SceneObject> tabRoot;
    SCENE_MEMBERS(LeaderboardScreenView, BoardScreenView, tabButtonPrefab, tabRoot)

    std::vector<Ref<LeaderboardTabButton>> tabButtons;
};

} // namespace tolvaris
