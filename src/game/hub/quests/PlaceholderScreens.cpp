/*
 * Gives the placeholder screens their little behaviour: back changes to the quest log, and showing
 * or hiding just switches the view's active state. Neither has an animation to wait for, so both
 * return an empty task.
 */
#include "game/hub/quests/PlaceholderScreens.h"

#include "engine/ui/Button.h"
#include "game/hub/quests/QuestScreenPresenter.h"

namespace tolvaris {

PlaceholderScreenPresenter::PlaceholderScreenPresenter(Ref<IPlaceholderScreenView> view, ScreenManager& screenManager)
    : view(view), back(view->backClicked.Subscribe(
                      [&screenManager] { return screenManager.ChangeScreen<QuestScreenPresenter>(); })) {}

void PlaceholderScreenView::OnLoaded() {
    subscriptions += backButton->clicked.ForwardTo(backClicked);
}

Task<> PlaceholderScreenView::Show() {
    SetActive(true);
    return {};
}

Task<> PlaceholderScreenView::Hide() {
    SetActive(false);
    return {};
}

} // namespace tolvaris
