#pragma once

#include "game/startup/StartupServices.h"

namespace tolvaris {

class CameraOverrideController;
class CombatSceneController;
class ICombatManager;
class IItemPreviewManager;
class INotificationsManager;
class IPopupManager;
class IPopupViewManager;
class IWorldObjectViewManager;
class MapPingManager;
class OverlaySceneController;
class Platform;
class SceneManager;
class WorldSceneController;

/// Builds a session: its stores, its managers and its scenes, each after what it needs. `ClientState`, `owner` and
/// the scenes keep what it makes; the scope itself is dropped when Load ends.
class IngameScope final : public RefCounted {
public:
    IngameScope(SceneManager& scenes, const StartupServices& startup, const SignedInServices& signedIn,
                ServiceOwner& owner);

    /// Needs `ClientState::currentHero`. Ends with the cover up and the World ready to be shown. The bar may be null.
    Task<> Load(IProgressBarView* progressBarView);

private:
    void RememberHero();
    Task<> LoadServices();
    Task<> StartNotifications();
    void CreateManagers();
    Task<> LoadWorld();
    Task<> LoadMenuScenes();
    void StartBlueprintsRefresher();
    void OfferDiscordReward();

    template <class Controller>
    Task<Ref<Controller>> LoadScene();

    SceneManager& scenes;
    Platform& platform;
    ServiceOwner& owner;
    const GlobalConfigs& configs;
    ISceneNavigation& sceneNavigation;
    IGameClient& client;
    ClientState& clientState;
    IServerTime& serverTime;
    CrashMonitor& crashMonitor;
    IAnalyticsManager& analyticsManager;
    std::shared_ptr<const PreloadedResources> preloadedResources;

    // What one step makes and a later one needs.
    Ref<OverlaySceneController> overlay;
    IWorldObjectViewManager* worldObjectViewManager = nullptr;
    IPopupViewManager* viewManager = nullptr;
    INotificationsManager* notificationsManager = nullptr;
    Ref<CombatSceneController> combatScene;
    IItemPreviewManager* itemPreviewManager = nullptr;
    MapPingManager* mapPingManager = nullptr;
    CameraOverrideController* cameraOverrideController = nullptr;
    ICombatManager* combatManager = nullptr;
    IPopupManager* popupManager = nullptr;
    Ref<WorldSceneController> world;
};

} // namespace tolvaris
