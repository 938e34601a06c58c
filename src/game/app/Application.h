#pragma once

#include "core/ServiceOwner.h"
#include "engine/Engine.h"
#include "game/startup/GlobalConfigs.h"
#include "game/startup/StartupServices.h"
#include "game/ui/navigation/SceneNavigation.h"

namespace tolvaris {

class IngameScope;

/// The game as one object: it owns the engine, the process's services and the session.
/// It can be made and destroyed any number of times in a process, one at a time.
class Application {
public:
    /// Opens the Boot scene. Without a `network`, which must outlive it, it uses sockets.
    Application(EngineSettings engineSettings, GlobalConfigs globalConfigs, INetwork* network = nullptr);
    /// Ends every waiting flow, announces the exit, then destroys the scenes and the services, newest first.
    ~Application();

    /// Runs frames until the player quits.
    void Run();

    Engine& GetEngine() { return engine; }
    ClientState& GetClientState() { return *clientState; }
    ISceneNavigation& Navigation() { return sceneNavigation; }

private:
    const GlobalConfigs configs;
    Engine engine;
    SceneNavigation sceneNavigation;
    ServiceOwner processServices;
    /// Its stores refer to the process's services, and the session's services to them.
    std::unique_ptr<ClientState> clientState;
    ServiceOwner sessionServices;
    StartupServices startup;
    /// One a process: a load that failed goes on where it stopped.
    Ref<IngameScope> ingameScope;
};

} // namespace tolvaris
