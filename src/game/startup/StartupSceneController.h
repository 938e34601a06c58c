#pragma once

#include "core/Cancellation.h"
#include "game/ui/navigation/SceneController.h"

namespace tolvaris {

class SingularManager;
class StartupScreenView;
struct GradientPack;
struct PreloadedResources;
struct StartupServices;
struct ZoneMaterialOverride;

/// Loads the overlay, runs the start-up sequence, and makes way for the scene that it chose.
class StartupSceneController final : public SceneController<SceneName::Startup> {
public:
    void Initialize(const StartupServices& startupServices);
    void Show() override;
    void Hide() override;

private:
    /// Draws the start screen in the colours of the zone that the player was last in.
    void OnCreated() override;
    Task<> Run(CancellationToken ct);

    Ref<StartupScreenView> startupScreenView;
    std::shared_ptr<const PreloadedResources> preloadedResources;
    Ref<SingularManager> singularManager;
    std::shared_ptr<const ZoneMaterialOverride> materialOverride;
    std::shared_ptr<const GradientPack> gradients;
    std::vector<std::shared_ptr<const GradientPack>> availableGradients;
    SCENE_MEMBERS(StartupSceneController, Component, startupScreenView, preloadedResources, singularManager,
                  materialOverride, gradients, availableGradients)

    const StartupServices* services = nullptr;
    CancellationSource sceneFocusCancellationTokenSource;
};

} // namespace tolvaris
