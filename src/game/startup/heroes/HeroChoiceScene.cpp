#include "game/startup/heroes/HeroChoiceScene.h"

#include "game/ui/loading/LoadingScreenPresenter.h"

namespace tolvaris {

Task<> HeroChoiceScene::Load(SceneManager* scenes, SceneName sceneName, const StartupServices* services,
                             SignedInServices signedIn) {
    const auto controller = co_await SceneLoader::LoadAdditiveAsync(scenes, sceneName, &services->sceneNavigation);
    dynamic_cast<HeroChoiceScene&>(*controller).Initialize(*services, signedIn);
}

void HeroChoiceScene::Initialize(const StartupServices& startupServices, const SignedInServices& signedInServices) {
    SetActive(false);
    Ignore(Run(&startupServices, signedInServices));
}

Task<> HeroChoiceScene::Run(const StartupServices* services, SignedInServices signedIn) {
    const SceneName next = co_await WaitForScene(services->clientState, signedIn);
    if (next == SceneName::World) {
        try {
            co_await services->loadSession(signedIn, nullptr);
        } catch (...) {
            Ignore(signedIn.loadingScreenPresenter.Hide());
            loadFailureNotice->SetActive(true);
            throw;
        }
    } else {
        co_await Load(&Scenes(), next, services, signedIn);
    }
    services->sceneNavigation.GoToScene(next);
    services->sceneNavigation.UnloadScene(GetSceneName());
}

} // namespace tolvaris
