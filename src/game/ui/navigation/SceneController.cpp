/*
 * Loads a scene by its enum name, finds its controller and optionally registers it. World, for
 * example, loads the scene "World" and needs a controller that reports the same name.
 */
#include "game/ui/navigation/SceneController.h"

#include "core/Enum.h"
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

namespace tolvaris {

void SceneControllerBase::Unload() {
    Ignore(Scenes().UnloadAsync(Object().GetScene()));
}

Task<Ref<SceneControllerBase>> SceneLoader::LoadAdditiveAsync(SceneManager* scenes, SceneName sceneName,
                                                              ISceneNavigation* sceneNavigation) {
    const Ref<Scene> scene = co_await scenes->LoadAsync(EnumName(sceneName));
    // Inactive objects are searched too, as a scene's root may be switched off.
    const Ref<SceneControllerBase> controller = scene->Find<SceneControllerBase>(Inactive::Include);
    if (!controller || controller->GetSceneName() != sceneName)
        throw InvalidOperationError(fmt::format("The scene {0} has no {0}SceneController.", scene->Name()));
    // A null navigation loads the scene without registering it.
    if (sceneNavigation)
        sceneNavigation->AddLoadedScene(controller);
    co_return controller;
}

} // namespace tolvaris
