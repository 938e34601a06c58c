/*
 * Puts the game together, runs its frames and takes it down in a fixed order. The constructor
 * builds the engine and services, fills `startup` with the functions that load the overlay and the
 * session, and hands it to the Boot scene's `Bootstrapper`, which has the rest of the start in its
 * hands.
 */
#include "game/app/Application.h"

#include "debugmenu/DebugMenuRunner.h"
#include "game/app/GameComponents.h"
#include "game/app/IngameScope.h"
#include "game/app/OverlaySceneController.h"
#include "game/art/icons/ModelIcon.h"
#include "game/startup/BootSceneController.h"
#include "game/state/ClientState.h"
#include "game/ui/DisplaySettings.h"
#include "net/SocketNetwork.h"

namespace tolvaris {
namespace {

EngineSettings WithVersion(EngineSettings settings, const GlobalConfigs& configs) {
    settings.platform.version = configs.version;
    return settings;
}

Task<LoadingScreenPresenter*> LoadCover(SceneManager* scenes, ISceneNavigation* sceneNavigation) {
    const Ref<OverlaySceneController> overlay = co_await OverlaySceneController::Load(scenes, sceneNavigation);
    co_return &overlay->LoadingScreen();
}

void StartDebugMenuIfAskedFor(SceneManager& scenes, INetwork& network) {
    const DebugMenuSettings settings = DebugMenuSettings::FromEnvironment();
    // Without a token in the environment no menu object is created.
    if (settings.token.empty())
        return;
    const Ref<SceneObject> host = scenes.CreateObject("DebugMenuRunner");
    // The host must outlast scene changes, or the menu would go with the scene it was started in.
    scenes.KeepAcrossUnloads(*host);
    host->AddComponent<DebugMenuRunner>(network, settings);
}

} // namespace

// Members are made in the order of the header. `configs` takes over the parameter first, so
// everything after it must read the member and not the moved-from `globalConfigs`.
Application::Application(EngineSettings engineSettings, GlobalConfigs globalConfigs, INetwork* network)
    : configs(std::move(globalConfigs)), engine(WithVersion(std::move(engineSettings), configs)),
      clientState(
          std::make_unique<ClientState>(engine.GetPlatform().GetPreferences(), engine.GetPlatform().DataFolder())),
      startup{configs,
              network ? *network : processServices.Create<SocketNetwork>(engine.Clock().MainThread(), configs.caFile),
              sceneNavigation, *clientState, processServices} {
    SceneManager& scenes = engine.Scenes();
    startup.loadOverlay = [this, &scenes] { return LoadCover(&scenes, &sceneNavigation); };
    startup.loadSession = [this, &scenes](const SignedInServices& signedIn, IProgressBarView* progressBarView) {
        // Made on the first call and kept, so a repeated call continues with the same scope and
        // its first `signedIn`.
        if (!ingameScope)
            ingameScope = MakeRef<IngameScope>(scenes, startup, signedIn, sessionServices);
        return ingameScope->Load(progressBarView);
    };
    if (!Platform::IsMobile())
        DisplaySettings::PresetForDesktop(engine.GetPlatform());
    // Scene files name these components, so they must be registered before Boot is loaded.
    RegisterGameComponents(scenes.Registry());
    const std::string& dataFolder = engine.GetPlatform().DataFolder();
    // An empty data folder is passed on as an empty path; appending to it would give
    // "/Cache/Icons" at the root of the disk.
    AddIconStudio(scenes, dataFolder.empty() ? std::string() : dataFolder + "/Cache/Icons");
    StartDebugMenuIfAskedFor(scenes, startup.network);
    scenes.Load("Boot");
    // Comes last: the `Bootstrapper` exists once Boot is loaded, and it needs both load functions
    // set.
    scenes.Find<Bootstrapper>()->Initialize(startup);
}

Application::~Application() {
    // Each step may start flows of its own, and none may be left when what it refers to goes.
    Scheduler& clock = engine.Clock();
    clock.EndFlows();
    engine.GetPlatform().Exit();
    clock.EndFlows();
    engine.Scenes().UnloadAll();
    clock.EndFlows();
    // After the scenes, whose components may still use these services. The members then go in
    // reverse order of declaration, so the client state goes before the process's services and the
    // engine after both.
    sessionServices.Clear();
    clock.EndFlows();
}

void Application::Run() {
    // Asked before each frame, so an exit requested during construction runs none.
    while (!engine.GetPlatform().IsExitRequested())
        engine.RunFrame();
}

} // namespace tolvaris
