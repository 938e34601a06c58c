#pragma once

#include "game/ui/navigation/SceneController.h"

namespace tolvaris {

struct StartupServices;

/// The first scene. It only loads the Startup scene and makes way for it.
class BootSceneController final : public SceneController<SceneName::Boot> {
public:
    void Initialize(const StartupServices& startupServices);
    void Show() override;

private:
    Task<> Run();

    const StartupServices* services = nullptr;
};

/// Hands the Boot scene to the navigation in the first frame.
class Bootstrapper final : public Component {
public:
    void Initialize(const StartupServices& startupServices) { services = &startupServices; }

private:
    void OnStarted() override;

    Ref<BootSceneController> bootSceneController;
    SCENE_MEMBERS(Bootstrapper, Component, bootSceneController)

    const StartupServices* services = nullptr;
};

} // namespace tolvaris
