/*
 * Builds the hero creation presenter and hands its task to HeroChoiceScene.
 */
#include "game/startup/heroes/CreateHeroSceneController.h"

#include "game/startup/heroes/CreateHeroScreenView.h"

namespace tolvaris {

Task<SceneName> CreateHeroSceneController::WaitForScene(ClientState& clientState, const SignedInServices& signedIn) {
    // Kept in a member because the returned task is completed by this presenter's click handlers.
    screenPresenter = MakeRef<CreateHeroScreenPresenter>(screenView, clientState, signedIn.client,
                                                         signedIn.loadingScreenPresenter, signedIn.analyticsManager);
    return screenPresenter->Run();
}

} // namespace tolvaris
