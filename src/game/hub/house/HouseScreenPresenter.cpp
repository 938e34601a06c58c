/*
 * Turns each click event of the house menu into a change of screen, all set up in the constructor.
 */
#include "game/hub/house/HouseScreenPresenter.h"

namespace tolvaris {

HouseScreenPresenter::HouseScreenPresenter(Ref<IHouseScreenView> view, ScreenManager& screenManager) : view(view) {
    subscriptions += screenManager.ChangeScreenOn<HouseScreenPresenter>(view->backClicked);
    // Crafting starts at CraftPick rather than Craft, just as building starts at Buildings rather
    // than Build.
    subscriptions += screenManager.ChangeScreenOn<CraftPickScreenPresenter>(view->craftClicked);
    subscriptions += screenManager.ChangeScreenOn<BuildingsScreenPresenter>(view->buildClicked);
    subscriptions += screenManager.ChangeScreenOn<MissionsScreenPresenter>(view->missionClicked);
    subscriptions += screenManager.ChangeScreenOn<MinionsScreenPresenter>(view->minionClicked);
}

} // namespace tolvaris
