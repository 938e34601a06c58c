/*
 * Provides the view that board screens have in common: a back button, a list of entries and a
 * loading spinner. The presenter calls Initialize first and then fills or clears the list.
 * Switching the spinner's object is enough to start or stop it, since OnUpdate turns it only while
 * it is active.
 */
#pragma once

#include "game/hub/ScreenViewBase.h"
#include "game/hub/leaderboards/BoardScreenPresenter.h"
#include "game/hub/leaderboards/LeaderboardListView.h"

namespace tolvaris {

class Button;

/// What the leaderboards' screen and the arena's share.
class BoardScreenView : public ScreenViewBase, public virtual IBoardScreenView {
public:
    // Keeps a pointer rather than a copy, so the state must outlive the view.
    void Initialize(const ClientState& state) override { clientState = &state; }
    void UpdateEntries(const std::vector<LeaderboardEntry>& entries, const LeaderboardBlueprint& board) override;
    void ClearEntries() override { leaderboardListView->ClearEntries(); }
    void ShowLoadingSpinner() override { loadingSpinner->SetActive(true); }
    void HideLoadingSpinner() override { loadingSpinner->SetActive(false); }

protected:
    // A derived view that overrides this must call it too.
    void OnLoaded() override;
    LeaderboardListView& List() const { return *leaderboardListView; }

private:
    void OnUpdate() override;

    Ref<Button> backButton;
    Ref<SceneObject> loadingSpinner;
    Ref<LeaderboardListView> leaderboardListView;
    SCENE_MEMBERS(BoardScreenView, Component, backButton, loadingSpinner, leaderboardListView)

    const ClientState* clientState = nullptr;
};

} // namespace tolvaris
