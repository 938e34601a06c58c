#pragma once

#include "game/ui/navigation/SceneController.h"

namespace tolvaris {

class AreaPinger;
class IAnalyticsManager;
class MapPingManager;
class SpeechBubblesPresenter;
class SpeechBubblesView;
class WorldInterfacePresenter;
class WorldInterfaceView;
class WorldMapCameraController;
class WorldMapFogOfWarPresenter;
class WorldMapFogOfWarView;
class WorldObjectsWorldMapPresenter;
class WorldObjectsWorldMapView;
class WorldSceneController;

/// The root of the world map. Its presenters follow the session also while the map is hidden.
class WorldMapSceneController final : public SceneController<SceneName::WorldMap> {
public:
    /// The map works with the services of the world that it shows.
    void Initialize(const WorldSceneController& world, MapPingManager& mapPingManager);

    /// Opens over the hero, and lifts the fog from what was discovered since the last time.
    void Show() override;
    void Hide() override;
    /// The map stays loaded for the session.
    void Unload() override {}

private:
    void OnUpdate() override;
    void OnDestroyed() override;

    Ref<WorldObjectsWorldMapView> worldObjectsWorldMapView;
    Ref<SpeechBubblesView> speechBubblesView;
    Ref<WorldInterfaceView> worldInterfaceView;
    Ref<WorldMapCameraController> worldMapCameraController;
    Ref<AreaPinger> areaPinger;
    Ref<WorldMapFogOfWarView> worldMapFogOfWarView;
    SCENE_MEMBERS(WorldMapSceneController, Component, worldObjectsWorldMapView, worldInterfaceView, speechBubblesView,
                  worldMapCameraController, areaPinger, worldMapFogOfWarView)

    IAnalyticsManager* analyticsManager = nullptr;
    Ref<WorldObjectsWorldMapPresenter> worldObjectsWorldMapPresenter;
    Ref<SpeechBubblesPresenter> speechBubblesPresenter;
    Ref<WorldInterfacePresenter> worldInterfacePresenter;
    Ref<WorldMapFogOfWarPresenter> worldMapFogOfWarPresenter;
};

} // namespace tolvaris
