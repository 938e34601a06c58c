/*
 * Builds the hero selection presenter, keeps it for as long as the scene waits, and returns its
 * task.
 */
#include "game/startup/heroes/SelectHeroSceneController.h"

#include "game/startup/heroes/SelectHeroScreenView.h"

namespace tolvaris {

Task<SceneName> SelectHeroSceneController::WaitForScene(ClientState& clientState, const SignedInServices&) {
    screenPresenter = MakeRef<SelectHeroScreenPresenter>(screenView, clientState);
    return screenPresenter->WaitForScene();
}

} // namespace tolvaris
