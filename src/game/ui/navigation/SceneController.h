#pragma once

#include "engine/scene/Component.h"
#include "game/ui/navigation/ISceneNavigation.h"

namespace tolvaris {

/// What the scene controllers share: showing a scene is switching its root on.
class SceneControllerBase : public Component, public ISceneController {
public:
    void Show() override { SetActive(true); }
    void Hide() override { SetActive(false); }
    void Unload() override;
};

/// Base of the controller of the scene "scenes/<name>.xml". Its `Initialize` should switch the root off.
template <SceneName name>
class SceneController : public SceneControllerBase {
public:
    static constexpr SceneName sceneName = name;

    SceneName GetSceneName() const final { return name; }
};

namespace SceneLoader {

Task<Ref<SceneControllerBase>> LoadAdditiveAsync(SceneManager* scenes, SceneName sceneName,
                                                 ISceneNavigation* sceneNavigation);

/// Loads the scene of controller `T` and registers the controller, which is neither initialised nor shown yet.
template <class T>
Task<Ref<T>> LoadAdditiveAsync(SceneManager* scenes, ISceneNavigation* sceneNavigation) {
    const Ref<SceneControllerBase> controller = co_await LoadAdditiveAsync(scenes, T::sceneName, sceneNavigation);
    co_return &dynamic_cast<T&>(*controller);
}

} // namespace SceneLoader
} // namespace tolvaris
