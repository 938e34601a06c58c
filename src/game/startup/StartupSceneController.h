#pragma once

#include "core/Cancellation.h"
#include "game/ui/navigation/SceneController.h"

namespace tolvaris {

class SingularManager;
class StartupScreenView;
struct PreloadedResources;
struct StartupServices;

/// Loads the overlay, runs the start-up sequence, and makes way for the scene that it chose.
class StartupSceneController final : public SceneController<SceneName::Startup> {
public:
    void Initialize(const StartupServices& startupServices);
    void Show() override;
    void Hide() override;

private:
    Task<> Run(CancellationToken ct);

    Ref<StartupScreenView> startupScreenView;
    std::shared_ptr<const PreloadedResources> preloadedResources;
    Ref<SingularManager> singularManager;
    SCENE_MEMBERS(StartupSceneController, Component, startupScreenView, preloadedResources, singularManager)

    const StartupServices* services = nullptr;
    CancellationSource sceneFocusCancellationTokenSource;
};

} // namespace tolvaris
