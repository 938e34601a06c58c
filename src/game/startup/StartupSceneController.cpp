/*
 * Runs the Startup scene: it colours the screen, builds the account and connection services, lets
 * the presenter work through the start-up steps, and then changes to the scene that the presenter
 * chose. Initialize must come before Show, since Run takes everything from the services. Show
 * begins the run with a new cancellation token and Hide cancels it.
 */
#include "game/startup/StartupSceneController.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/ServiceOwner.h"
#include "core/Waits.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/art/gradients/GlobalGraphicsManager.h"
#include "game/art/gradients/GradientPack.h"
#include "game/startup/StartupScreenView.h"
#include "game/startup/account/ClientGatewayFactory.h"
#include "game/startup/device/Attribution.h"
#include "game/ui/loading/LoadingScreenPresenter.h"

namespace tolvaris {

void StartupSceneController::OnCreated() {
    const std::string lastPack = GetPlatform().GetPreferences().GetString("LastZoneGradient");
    const auto remembered = std::ranges::find(availableGradients, lastPack, &GradientPack::assetName);
    // An empty name counts as nothing remembered, and a name that matches no pack is ignored. In
    // both cases the gradients set in the scene stay.
    if (!lastPack.empty() && remembered != availableGradients.end())
        gradients = *remembered;
    // The search includes inactive objects, so a graphics manager that is switched off still gets
    // its colours.
    if (auto* const graphics = Scenes().Find<GlobalGraphicsManager>(Inactive::Include)) {
        graphics->SetGradientPack(gradients);
        graphics->SetPaths(materialOverride.get());
    }
}

void StartupSceneController::Initialize(const StartupServices& startupServices) {
    services = &startupServices;
    startupScreenView->Initialize(services->configs);
    SetActive(false);
}

void StartupSceneController::Show() {
    SetActive(true);
    Ignore(Run(sceneFocusCancellationTokenSource.Restart()));
}

void StartupSceneController::Hide() {
    SetActive(false);
    sceneFocusCancellationTokenSource.Cancel();
}

Task<> StartupSceneController::Run(CancellationToken ct) {
    Log::Info("[Time] Startup Start: {:.2f}", Clock().RealtimeSinceStartup());
    LoadingScreenPresenter& loadingScreen = *co_await services->loadOverlay();

    Platform& platform = GetPlatform();
    // The owner keeps both services, so the presenter and what follows it can hold plain
    // references to them.
    auto& accountService =
        services->owner.Create<PlayFabAccountService>(services->network, services->configs, platform.GetPreferences());
    auto& clientGatewayFactory = services->owner.Create<ClientGatewayFactory>(services->network, services->configs,
                                                                              accountService, platform.ExitToken());
    const auto presenter =
        MakeRef<StartupScreenPresenter>(startupScreenView, accountService, clientGatewayFactory, *services,
                                        loadingScreen, preloadedResources, singularManager);
    SceneName next = SceneName::None;
    try {
        // The token goes no further than the presenter: nothing below reads it, so a Hide during
        // the change of scene does not stop the change through the token.
        next = co_await presenter->RunStartupSequenceAsync(ct);
    } catch (...) {
        // The last steps run under the cover.
        Ignore(loadingScreen.Hide());
        throw;
    }

    // The cover is up before the scenes change and stays 0.1 s longer, so that the player does not
    // see the swap.
    co_await loadingScreen.Show(Color::White());
    services->sceneNavigation.GoToScene(next);
    services->sceneNavigation.UnloadScene(SceneName::Startup);
    co_await Delay(0.1);
    co_await loadingScreen.Hide();
    Log::Info("[Time] Startup Done: {:.2f}", Clock().RealtimeSinceStartup());
}

} // namespace tolvaris
