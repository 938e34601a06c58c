/*
 * Keeps loaded scene controllers by name and switches between them. The current scene and the
 * overlay are tracked separately, so changing one leaves the other alone. A scene must be added
 * before it can be shown.
 */
#include "game/ui/navigation/SceneNavigation.h"

#include "core/Enum.h"
#include "core/Log.h"

namespace tolvaris {

SceneName SceneNavigation::CurrentScene() const {
    return currentScene ? currentScene->GetSceneName() : SceneName::None;
}

void SceneNavigation::AddLoadedScene(Ref<ISceneController> sceneController) {
    const SceneName sceneName = sceneController->GetSceneName();
    // The first controller under a name stays; a later one is logged and not stored.
    if (!loadedScenes.try_emplace(sceneName, sceneController).second)
        Log::Error("Duplicate scene found {0} {0}SceneController", EnumName(sceneName));
}

void SceneNavigation::GoToScene(SceneName sceneName) {
    const Ref<ISceneController> next = FindOrLog(sceneName);
    // An unknown name leaves the current scene showing.
    if (!next)
        return;
    if (currentScene)
        currentScene->Hide();
    currentScene = next;
    next->Show();
    // Raised last, so listeners already see the new scene as current.
    sceneLoaded.Raise(sceneName);
}

void SceneNavigation::UnloadScene(SceneName sceneName) {
    if (currentScene && sceneName == CurrentScene())
        return Log::Error("Cant unload current scene");
    // Taking the entry out keeps the controller alive during Unload. A name that is not loaded is
    // passed over silently.
    if (const auto entry = loadedScenes.extract(sceneName))
        entry.mapped()->Unload();
}

void SceneNavigation::SetOverlayScene(SceneName sceneName) {
    if (currentOverlayScene) {
        if (currentOverlayScene->GetSceneName() == sceneName)
            return;
        std::exchange(currentOverlayScene, nullptr)->Hide();
    }
    // The old overlay is already hidden here, so an unknown name ends with none.
    if (sceneName != SceneName::None && (currentOverlayScene = FindOrLog(sceneName)))
        currentOverlayScene->Show();
}

Ref<ISceneController> SceneNavigation::FindOrLog(SceneName sceneName) const {
    if (const auto found = loadedScenes.find(sceneName); found != loadedScenes.end())
        return found->second;
    Log::Error("No scene found: {}", EnumName(sceneName));
    return nullptr;
}

} // namespace tolvaris
