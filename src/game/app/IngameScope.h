#pragma once

#include "game/startup/StartupServices.h"
#include "game/state/SessionStateLoader.h"

#include <optional>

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
/// the scenes keep what it makes.
class IngameScope final : public RefCounted {
public:
    IngameScope(SceneManager& scenes, const StartupServices& startup, const SignedInServices& signedIn,
                ServiceOwner& owner);

    /// Needs `ClientState::currentHero`. Ends with the cover up and the World ready to be shown. The bar may be null.
    /// After a failure, the next call goes on from the step that failed, so that nothing is made twice.
    Task<> Load(IProgressBarView* progressBarView);

private:
    using Step = Task<> (IngameScope::*)();

    void RememberHero();
    Task<> Begin();
    Task<> LoadGameData();
    Task<> LoadWallet();
    Task<> StartNotifications();
    Task<> LoadHero();
    Task<> LoadCombatScene();
    Task<> LoadWhereabouts();
    Task<> CreateManagers();
    Task<> LoadQuests();
    Task<> LoadSkills();
    Task<> LoadWorldObjects();
    Task<> LoadWorldScene();
    Task<> InitializeWorld();
    // The menu scenes, each a step of its own, so that one that fails leaves those before it loaded once.
    Task<> LoadInventoryScene();
    Task<> LoadHeroScene();
    Task<> LoadHouseScene();
    Task<> LoadHubScene();
    Task<> LoadQuestsScene();
    Task<> LoadWorldMapScene();
    Task<> LoadShopScene();
    Task<> StartSession();
    Task<> EnterZone();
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

    std::size_t stepsDone = 0;
    IProgressBarView* progressBar = nullptr;
    double loadStart = 0;

    // What one step makes and a later one needs.
    std::optional<SessionStateLoader> state;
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
