#pragma once

#include "game/ui/navigation/SceneController.h"
#include "game/world/WorldServices.h"

namespace tolvaris {

class ActiveIdlePresenter;
class ActiveIdleView;
class AwayRewards;
class CameraOffsetTouchArea;
class CameraRig;
class HeroMovementPresenter;
class HeroMovementView;
class ItemVisualsCollection;
class IWorldInteractionManager;
class Label;
class LocalHeroMovementPresenter;
class LocalHeroMovementView;
class SpeechBubblesPresenter;
class SpeechBubblesView;
class WorldInterfacePresenter;
class WorldInterfaceView;
class LootDropManager;
class SoloFightFlow;
class WorldInteractionPresenter;
class WorldInteractionView;
class WorldObjectsPresenter;
class WorldObjectsView;
class ZoneLoadingManager;
class ZoneLoadingScreenView;
class ZonePortalsPresenter;
class ZonePortalsView;

/// The root of the World scene. It makes the world's presenters, and takes them along when the hero changes zone.
class WorldSceneController final : public SceneController<SceneName::World> {
public:
    /// Raised with the zone's id after each zone load and each refresh of the game data.
    Event<std::int64_t> zoneLoaded;

    Task<> Initialize(WorldServices session);
    /// Call it once, after Initialize. From then on the scene follows the hero from zone to zone.
    Task<> LoadZoneAtStartup();
    void OnBlueprintsRefreshed();
    /// Also lifts the loading cover and, the first time, hands out what was earned while away.
    void Show() override;
    /// Tells the server first where the hero has walked since the last report: while the scene is hidden, nothing
    /// reports it, and the server would hold him where that report left him.
    void Hide() override;

    /// After Initialize.
    const WorldServices& Services() const { return services.value(); }
    HeroMovementPresenter& HeroMovement() const { return *heroMovementPresenter; }
    IWorldInteractionManager& WorldInteractionManager() const;

private:
    void OnStarted() override;
    void OnUpdate() override;

    void CreatePresenters();
    void CreateInteraction();
    Task<> LoadZone(std::int64_t zoneId);
    void UpdateCurrentZone(std::int64_t zoneId);
    void OnLocalHeroEnteredPortal(const BlueprintPtr<PortalBlueprint>& portal);
    Task<> RunStartupSequence();

    Ref<HeroMovementView> heroMovementView;
    Ref<LocalHeroMovementView> localHeroMovementView;
    /// Shows the frame rate while the scene runs without a session.
    Ref<Label> cornerLabel;
    Ref<ZoneLoadingScreenView> zoneLoadingScreenView;
    Ref<ZonePortalsView> zonePortalsView;
    Ref<SpeechBubblesView> speechBubblesView;
    Ref<WorldInterfaceView> worldInterfaceView;
    std::shared_ptr<const ItemVisualsCollection> itemVisualsCollection;
    Ref<CameraRig> cameraRig;
    Ref<CameraOffsetTouchArea> cameraOffsetTouchArea;
    Ref<WorldObjectsView> worldObjectsView;
    Ref<WorldInteractionView> worldInteractionView;
    Ref<ActiveIdleView> activeIdleView;
    Ref<LootDropManager> lootDropManager;
    SCENE_MEMBERS(WorldSceneController, Component, heroMovementView, localHeroMovementView, cornerLabel,
                  zoneLoadingScreenView, zonePortalsView, worldInterfaceView, speechBubblesView, itemVisualsCollection,
                  cameraRig, cameraOffsetTouchArea, worldObjectsView, worldInteractionView, activeIdleView,
                  lootDropManager)

    std::optional<WorldServices> services;
    Ref<HeroMovementPresenter> heroMovementPresenter;
    Ref<LocalHeroMovementPresenter> localHeroMovementPresenter;
    Ref<ZoneLoadingManager> zoneManager;
    Ref<ZonePortalsPresenter> zonePortalsPresenter;
    Ref<SpeechBubblesPresenter> speechBubblesPresenter;
    Ref<WorldInterfacePresenter> worldInterfacePresenter;
    Ref<WorldInteractionPresenter> worldInteractionPresenter;
    Ref<SoloFightFlow> soloFightFlow;
    Ref<WorldObjectsPresenter> worldObjectsPresenter;
    Ref<ActiveIdlePresenter> activeIdlePresenter;
    Ref<AwayRewards> awayRewards;
    std::int64_t currentZoneId = 0;
};

} // namespace tolvaris
