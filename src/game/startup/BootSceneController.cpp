/*
 * Starts the game's first scene and replaces it with the Startup scene. The bootstrapper gives the
 * controller its services before it hands it to the navigation, because Run reads them as soon as
 * the scene is shown.
 */
#include "game/startup/BootSceneController.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "game/startup/StartupSceneController.h"
#include "game/startup/StartupServices.h"

namespace tolvaris {

void BootSceneController::Initialize(const StartupServices& startupServices) {
    services = &startupServices;
    SetActive(false);
}

void BootSceneController::Show() {
    SetActive(true);
    Ignore(Run());
}

Task<> BootSceneController::Run() {
    ISceneNavigation& sceneNavigation = services->sceneNavigation;
    const auto startup = co_await SceneLoader::LoadAdditiveAsync<StartupSceneController>(&Scenes(), &sceneNavigation);
    startup->Initialize(*services);
    // Startup becomes the current scene before Boot is unloaded, so the navigation has a scene to
    // show throughout.
    sceneNavigation.GoToScene(SceneName::Startup);
    sceneNavigation.UnloadScene(SceneName::Boot);
}

void Bootstrapper::OnStarted() {
    Log::Info("[Time] Boot Start: {:.2f}", Clock().RealtimeSinceStartup());
    // Until Initialize has supplied the services, nothing is handed to the navigation.
    if (!services)
        return;
    bootSceneController->Initialize(*services);
    services->sceneNavigation.AddLoadedScene(bootSceneController);
    services->sceneNavigation.GoToScene(SceneName::Boot);
}

} // namespace tolvaris
