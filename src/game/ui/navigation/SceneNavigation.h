/*
 * Keeps the loaded scene controllers in a map by SceneName, next to references to the current
 * scene and the current overlay.
 */
#pragma once

#include "game/ui/navigation/ISceneNavigation.h"

#include <map>

namespace tolvaris {

class SceneNavigation final : public ISceneNavigation {
public:
    SceneName CurrentScene() const override;
    ISceneController* CurrentOverlayScene() const override { return currentOverlayScene; }
    void AddLoadedScene(Ref<ISceneController> sceneController) override;
    void GoToScene(SceneName sceneName) override;
    void UnloadScene(SceneName sceneName) override;
    void SetOverlayScene(SceneName sceneName) override;

private:
    Ref<ISceneController> FindOrLog(SceneName sceneName) const;

    Ref<ISceneController> currentScene;
    Ref<ISceneController> currentOverlayScene;
    // Holds at most one controller for each name, and keeps it alive while it is in here.
    std::map<SceneName, Ref<ISceneController>> loadedScenes;
};

} // namespace tolvaris
