#pragma once

#include "core/Event.h"
#include "core/Ref.h"

#include <boost/describe/enum.hpp>

namespace tolvaris {

enum class SceneName {
    None,
    Boot,
    Startup,
    CreateHero,
    Inventory,
    Hero,
    House,
    World,
    SelectHero,
    Overlay,
    Quests,
    Shop,
    Combat,
    Hub,
    WorldMap,
};
BOOST_DESCRIBE_ENUM(SceneName, None, Boot, Startup, CreateHero, Inventory, Hero, House, World, SelectHero, Overlay,
                    Quests, Shop, Combat, Hub, WorldMap)

/// The one component at the root of each scene.
class ISceneController : public virtual RefCounted {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual SceneName GetSceneName() const = 0;
    /// Starts unloading the controller's scene.
    virtual void Unload() = 0;
};

/// Shows one of the loaded scenes at a time, and one overlay above it. A name that is not registered is logged.
class ISceneNavigation {
public:
    virtual ~ISceneNavigation() = default;

    /// Raised each time GoToScene has shown a scene.
    Event<SceneName> sceneLoaded;

    virtual SceneName CurrentScene() const = 0;
    virtual ISceneController* CurrentOverlayScene() const = 0;
    virtual void AddLoadedScene(Ref<ISceneController> sceneController) = 0;
    /// Going to the current scene hides it and shows it again.
    virtual void GoToScene(SceneName sceneName) = 0;
    /// Unloads and forgets a scene that is not the current one.
    virtual void UnloadScene(SceneName sceneName) = 0;
    /// None clears the overlay.
    virtual void SetOverlayScene(SceneName sceneName) = 0;
};

} // namespace tolvaris
