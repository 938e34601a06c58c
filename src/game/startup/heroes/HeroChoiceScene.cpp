/*
 * Leads from one hero scene to the next. Load brings a scene in and Initialize starts its Run,
 * which waits for the player's choice. For World it loads the session, trying again after each
 * failure; otherwise it loads the other hero scene. Only then does it switch over and unload its
 * own scene.
 */
#include "game/startup/heroes/HeroChoiceScene.h"

#include "core/Log.h"
#include "core/Waits.h"
#include "engine/platform/Platform.h"
#include "game/startup/StartupRetry.h"
#include "game/ui/loading/LoadingScreenPresenter.h"

namespace tolvaris {

Task<> HeroChoiceScene::Load(SceneManager* scenes, SceneName sceneName, const StartupServices* services,
                             SignedInServices signedIn) {
    const auto controller = co_await SceneLoader::LoadAdditiveAsync(scenes, sceneName, &services->sceneNavigation);
    // Throws std::bad_cast if the scene's controller is not a HeroChoiceScene.
    dynamic_cast<HeroChoiceScene&>(*controller).Initialize(*services, signedIn);
}

void HeroChoiceScene::Initialize(const StartupServices& startupServices, const SignedInServices& signedInServices) {
    SetActive(false);
    Ignore(Run(&startupServices, signedInServices));
}

// The services are held by pointer across every wait, so they must outlive the scene; signedIn is
// the coroutine's own copy.
Task<> HeroChoiceScene::Run(const StartupServices* services, SignedInServices signedIn) {
    const SceneName next = co_await WaitForScene(services->clientState, signedIn);
    if (next == SceneName::World) {
        // The load goes on where it stopped, for as long as it takes.
        const CancellationToken exit = GetPlatform().ExitToken();
        for (int failures = 1;; ++failures) {
            try {
                ConnectAgainIfClosed(signedIn.client);
                co_await services->loadSession(signedIn, nullptr);
                break;
            } catch (const std::exception& error) {
                if (exit.IsCancellationRequested())
                    throw;
                // Not awaited, as a handler cannot contain co_await; the delay stands after the
                // handler for the same reason.
                Ignore(signedIn.loadingScreenPresenter.Hide());
                loadFailureNotice->SetActive(true);
                Log::Error("Failed to load the game: {}", error.what());
            }
            co_await Delay(StartupRetrySeconds(failures), exit);
        }
        loadFailureNotice->SetActive(false);
    } else {
        co_await Load(&Scenes(), next, services, signedIn);
    }
    // The unload comes last, since this object belongs to the scene that goes.
    services->sceneNavigation.GoToScene(next);
    services->sceneNavigation.UnloadScene(GetSceneName());
}

} // namespace tolvaris
