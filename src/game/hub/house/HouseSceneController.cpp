/*
 * Pairs each of the house's seven views with a presenter, registers them all with one
 * ScreenManager and then opens the menu.
 */
#include "game/hub/house/HouseSceneController.h"

#include "game/hub/house/HouseScreenView.h"

namespace tolvaris {

void HouseSceneController::Initialize() {
    // The object is off while the screens are registered and the first one is chosen.
    SetActive(false);
    screenManager.RegisterScreen(MakeRef<HouseScreenPresenter>(houseScreenView, screenManager));
    screenManager.RegisterScreen(MakeRef<CraftPickScreenPresenter>(craftPickScreenView, screenManager));
    screenManager.RegisterScreen(MakeRef<CraftScreenPresenter>(craftScreenView, screenManager));
    screenManager.RegisterScreen(MakeRef<BuildingsScreenPresenter>(buildingsScreenView, screenManager));
    screenManager.RegisterScreen(MakeRef<BuildScreenPresenter>(buildScreenView, screenManager));
    screenManager.RegisterScreen(MakeRef<MissionsScreenPresenter>(missionsScreenView, screenManager));
    screenManager.RegisterScreen(MakeRef<MinionsScreenPresenter>(minionsScreenView, screenManager));
    // Must follow the registrations, because the manager finds the screen by its class. Nothing
    // waits for the change to finish.
    Ignore(screenManager.ChangeScreen<HouseScreenPresenter>());
}

} // namespace tolvaris
