/*
 * Takes a signed-in player from a chosen hero to a world that is ready to show, as a list of
 * asynchronous steps run one after another. Steps pass their results on through members: the
 * session state loader, the overlay, the managers and the scenes. The order therefore matters,
 * since later steps dereference what earlier ones stored. Managers are created through the owner,
 * and this class keeps plain pointers to them. Progress is counted per step, which lets a failed
 * load resume.
 */
#include "game/app/IngameScope.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/ScopeGuard.h"
#include "core/ServiceOwner.h"
#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "game/app/OverlaySceneController.h"
#include "game/app/PopupManager.h"
#include "game/art/objects/WorldObjectViewManager.h"
#include "game/fight/CombatManager.h"
#include "game/fight/CombatSceneController.h"
#include "game/hero/HeroSceneController.h"
#include "game/hub/HubSceneController.h"
#include "game/hub/HubScreenPresenter.h"
#include "game/hub/house/HouseSceneController.h"
#include "game/hub/quests/QuestsSceneController.h"
#include "game/hub/shop/InventorySceneController.h"
#include "game/hub/shop/ShopSceneController.h"
#include "game/items/ItemPreviewManager.h"
#include "game/map/WorldMapSceneController.h"
#include "game/map/pings/MapPingManager.h"
#include "game/overlay/IFTUEManager.h"
#include "game/startup/GlobalConfigs.h"
#include "game/startup/PreloadedResources.h"
#include "game/startup/ProgressBarView.h"
#include "game/startup/device/LowMemoryMonitor.h"
#include "game/startup/device/NotificationsManager.h"
#include "game/startup/device/NotificationsService.h"
#include "game/state/ClientState.h"
#include "game/state/SessionStateLoader.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/analytics/CrashMonitor.h"
#include "game/state/areas/AreaLookup.h"
#include "game/state/badges/IPipManager.h"
#include "game/state/blueprints/BlueprintsRefresher.h"
#include "game/state/hero/HeroResync.h"
#include "game/state/quests/IQuestManager.h"
#include "game/state/social/IChatManager.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/ui/popups/ConfirmationPopupPresenter.h"
#include "game/ui/popups/ViewManager.h"
#include "game/world/WorldSceneController.h"
#include "game/world/camera/CameraOverrideController.h"
#include "game/world/heroes/HeroMovementPresenter.h"

namespace tolvaris {
namespace {

// Completes once the popup has its result, which is ignored. The strings are taken by value
// because the coroutine can still be running after the caller's own are gone; the popup manager is
// only a pointer and must live until the end.
Task<> ShowServerMessage(IPopupManager* popupManager, std::string title, std::string message) {
    const auto popup = co_await popupManager->ShowConfirmationPopup(title, message, "Okay", "No", false, true);
    (void)co_await popup->WaitForResult();
}

} // namespace

// Does no work beyond storing its arguments. The services are held by reference and must outlive
// this object; the preloaded resources are shared instead.
IngameScope::IngameScope(SceneManager& scenes, const StartupServices& startup, const SignedInServices& signedIn,
                         ServiceOwner& owner)
    : scenes(scenes), platform(scenes.GetPlatform()), owner(owner), configs(startup.configs),
      sceneNavigation(startup.sceneNavigation), client(signedIn.client), clientState(startup.clientState),
      serverTime(signedIn.serverTime), crashMonitor(signedIn.crashMonitor), analyticsManager(signedIn.analyticsManager),
      preloadedResources(signedIn.preloadedResources) {}

// Loads the scene beside those already loaded and gives back its controller, which the calling
// step still has to initialise.
template <class Controller>
Task<Ref<Controller>> IngameScope::LoadScene() {
    return SceneLoader::LoadAdditiveAsync<Controller>(&scenes, &sceneNavigation);
}

Task<> IngameScope::Load(IProgressBarView* progressBarView) {
    // Each step may rely on those above it. For example, CreateManagers needs the combat scene and
    // the area lookup, and LoadWorldObjects needs the bottom bar presenter that CreateManagers has
    // the overlay make.
    static constexpr Step steps[] = {
        &IngameScope::Begin,
        &IngameScope::LoadGameData,
        &IngameScope::LoadWallet,
        &IngameScope::StartNotifications,
        &IngameScope::LoadHero,
        &IngameScope::LoadCombatScene,
        &IngameScope::LoadWhereabouts,
        &IngameScope::CreateManagers,
        &IngameScope::LoadQuests,
        &IngameScope::LoadSkills,
        &IngameScope::LoadWorldObjects,
        &IngameScope::LoadWorldScene,
        &IngameScope::InitializeWorld,
        &IngameScope::LoadInventoryScene,
        &IngameScope::LoadHeroScene,
        &IngameScope::LoadHouseScene,
        &IngameScope::LoadHubScene,
        &IngameScope::LoadQuestsScene,
        &IngameScope::LoadWorldMapScene,
        &IngameScope::LoadShopScene,
        &IngameScope::StartSession,
        &IngameScope::EnterZone,
    };
    // Keeps the bar alive while the steps are suspended, since the member is only a plain pointer.
    const Ref<IProgressBarView> keptBar = progressBarView;
    progressBar = progressBarView;
    // Runs on failure too, so no pointer to the bar outlasts this call.
    const ScopeGuard forgetBar([this] { progressBar = nullptr; });
    // The count goes up only after a step has finished. If LoadHero, at index 4, throws, stepsDone
    // stays 4 and the next call starts with LoadHero again. Once all 22 steps are done, another
    // call runs none.
    for (; stepsDone < std::size(steps); ++stepsDone)
        co_await (this->*steps[stepsDone])();
    // The start time is set in Begin, which a resumed load skips, so the total then also covers
    // the failed attempt and the pause after it.
    Log::Info("[time] Entire Load: {:.2f} ms", (scenes.Clock().RealtimeSinceStartup() - loadStart) * 1000);
}

// The overlay is the only thing awaited here, and the managers are made after it, so a failed
// overlay load doesn't leave a first set of them behind.
Task<> IngameScope::Begin() {
    loadStart = scenes.Clock().RealtimeSinceStartup();
    Log::Info("[time] Loading Ingame: {:.2f}", loadStart);
    RememberHero();
    SessionStateLoader::CreateBadges(client, clientState, platform.GetPreferences());
    overlay = co_await OverlaySceneController::Load(&scenes, &sceneNavigation);
    worldObjectViewManager = &owner.Create<WorldObjectViewManager>(scenes, preloadedResources->worldObjectViewSettings);
    viewManager = &owner.Create<ViewManager>(preloadedResources->popupViewMapping);
    // Comes last because the loader takes the overlay's announcements. The following steps call
    // through this optional without checking it.
    state.emplace(client, clientState, serverTime, platform.GetPreferences(), overlay->Announcements());
}

// Needs the current hero to be chosen already, as the id is read from the client state.
void IngameScope::RememberHero() {
    const std::string heroId = std::to_string(clientState.CurrentHeroId());
    platform.SetCrashMetadata("hero_id", heroId);
    platform.GetPreferences().SetString("LastUsedHero", heroId);
    Log::Info("LastHero Save: {}", heroId);
}

Task<> IngameScope::LoadGameData() {
    co_await state->LoadGameData();
    // Has to follow the load, because the blueprint provider is dereferenced here.
    crashMonitor.InitializeSession(*clientState.blueprintProvider, clientState);
}

// Hands on the loader's own task, as several steps below do; the loop in Load awaits it.
Task<> IngameScope::LoadWallet() {
    return state->LoadWallet();
}

Task<> IngameScope::LoadHero() {
    return state->LoadHero();
}

// Only loads the scene, which the combat manager needs. Its Initialize waits until
// LoadWorldObjects, when the bottom bar presenter exists.
Task<> IngameScope::LoadCombatScene() {
    combatScene = co_await LoadScene<CombatSceneController>();
}

// Comes before CreateManagers, which dereferences the area lookup for the map pings.
Task<> IngameScope::LoadWhereabouts() {
    return state->LoadWhereabouts(AreaLookup::Load(scenes.GetAssets().GetResources()));
}

Task<> IngameScope::LoadQuests() {
    return state->LoadQuests();
}

Task<> IngameScope::LoadSkills() {
    return state->LoadSkills();
}

Task<> IngameScope::LoadWorldObjects() {
    co_await state->LoadWorldObjectState();
    // The world object state is loaded before the combat scene is given the client state.
    combatScene->Initialize(clientState, *worldObjectViewManager, overlay->GetBottomBarPresenter(),
                            &overlay->LoadingScreen(), &overlay->GetTooltipManager(), analyticsManager);
}

// Not a coroutine: the manager is created and stored at once, and the returned task covers only
// its initialisation. The popups and the Hub use this pointer later.
Task<> IngameScope::StartNotifications() {
    auto& service = owner.Create<AndroidNotificationsService>(owner.Create<LocalNotifications>());
    notificationsManager =
        &owner.Create<NotificationsManager>(clientState, service, platform.GetPreferences(), platform.ExitToken());
    return notificationsManager->Initialize();
}

Task<> IngameScope::CreateManagers() {
    itemPreviewManager = &owner.Create<ItemPreviewManager>(overlay->GetTooltipManager(), *clientState.inventoryState);
    mapPingManager = &owner.Create<MapPingManager>(*clientState.areaLookup);
    cameraOverrideController = &owner.Create<CameraOverrideController>();
    combatManager =
        &owner.Create<CombatManager>(sceneNavigation, combatScene, *clientState.blueprintProvider, clientState);
    // Takes references to the managers made above, so it must be created after them.
    popupManager = &owner.Create<PopupManager>(PopupServices{
        .viewManager = *viewManager,
        .worldObjectViewManager = *worldObjectViewManager,
        .popupStack = overlay->GetPopupStack(),
        .client = client,
        .clientState = clientState,
        .combatManager = *combatManager,
        .sceneNavigation = sceneNavigation,
        .loadingScreenPresenter = overlay->LoadingScreen(),
        .serverTime = serverTime,
        .announcements = overlay->Announcements(),
        .notificationsManager = *notificationsManager,
        .analyticsManager = analyticsManager,
        .platform = platform,
        .itemPreviewManager = *itemPreviewManager,
        .mapPingManager = *mapPingManager,
        .tooltipManager = overlay->GetTooltipManager(),
    });
    // Needs the popup manager, and makes the bottom bar and chat presenters that LoadWorldObjects
    // and InitializeWorld fetch from the overlay.
    overlay->InitializeNewSession(client, clientState, serverTime, *popupManager, configs.ClientVersionWithMinor());
    // Nothing is awaited in this step; this makes it a coroutine, as its return type requires.
    co_return;
}

// Apart from InitializeWorld, so that a failure there doesn't load the scene a second time.
Task<> IngameScope::LoadWorldScene() {
    world = co_await LoadScene<WorldSceneController>();
}

Task<> IngameScope::InitializeWorld() {
    co_await world->Initialize({
        .sceneNavigation = sceneNavigation,
        .client = client,
        .clientState = clientState,
        .serverTime = serverTime,
        .popupManager = *popupManager,
        .worldObjectViewManager = *worldObjectViewManager,
        .combatManager = *combatManager,
        .bottomBarPresenter = overlay->GetBottomBarPresenter(),
        .chatMessagesPresenter = overlay->GetChatMessagesPresenter(),
        .loadingScreenPresenter = overlay->LoadingScreen(),
        .announcements = overlay->Announcements(),
        .cameraOverrideController = *cameraOverrideController,
        .analyticsManager = analyticsManager,
        .itemPreviewManager = *itemPreviewManager,
    });
    // The chat manager gets a plain pointer into the World, which can be taken only once the scene
    // is loaded.
    clientState.chatManager->SetHeroMovement(&world->HeroMovement());
    // The monitor is optional: without one in the scenes, this is skipped.
    if (LowMemoryMonitor* const lowMemoryMonitor = scenes.Find<LowMemoryMonitor>())
        lowMemoryMonitor->Initialize(clientState);
}

// The controller is initialised as soon as its scene has loaded, and no reference to it is kept
// here. The other menu scenes follow the same pattern.
Task<> IngameScope::LoadInventoryScene() {
    (co_await LoadScene<InventorySceneController>())->Initialize();
}

Task<> IngameScope::LoadHeroScene() {
    (co_await LoadScene<HeroSceneController>())
        ->Initialize(client, clientState, *popupManager, *itemPreviewManager, overlay->GetTooltipManager(),
                     analyticsManager, overlay->GetTopCurrencyView(), overlay->Announcements());
}

Task<> IngameScope::LoadHouseScene() {
    (co_await LoadScene<HouseSceneController>())->Initialize();
}

// The notifications manager comes from StartNotifications, much earlier in the list.
Task<> IngameScope::LoadHubScene() {
    (co_await LoadScene<HubSceneController>())
        ->Initialize({sceneNavigation, client, clientState, *popupManager, *combatManager, overlay->LoadingScreen()},
                     *notificationsManager);
}

Task<> IngameScope::LoadQuestsScene() {
    (co_await LoadScene<QuestsSceneController>())->Initialize(sceneNavigation, clientState);
}

// The map works on the loaded World and on the ping manager from CreateManagers, so both must
// exist by now.
Task<> IngameScope::LoadWorldMapScene() {
    (co_await LoadScene<WorldMapSceneController>())->Initialize(*world, *mapPingManager);
}

Task<> IngameScope::LoadShopScene() {
    (co_await LoadScene<ShopSceneController>())
        ->Initialize(client, clientState, *popupManager, *itemPreviewManager, overlay->Announcements(), serverTime);
}

// Runs after all the scenes are loaded, because the refresher started here calls back into the
// overlay and the World.
Task<> IngameScope::StartSession() {
    overlay->GetFTUEManager().OnGameStarted();
    StartBlueprintsRefresher();
    owner.Create<HeroResync>(client, clientState);
    Log::Info("[Time] Ready Ingame: {:.2f}", scenes.Clock().RealtimeSinceStartup());

    OfferDiscordReward();
    analyticsManager.TrackGameStarted();
    analyticsManager.TrackFunnelEvent("game_started");
    co_return;
}

// The cover is awaited before the zone starts loading, so the zone's loading happens behind it. If
// the zone fails, a retry repeats the whole step, possibly without a bar.
Task<> IngameScope::EnterZone() {
    if (progressBar)
        progressBar->SetProgress(1, 0.2f);
    co_await DelayUnscaled(0.15);
    co_await overlay->LoadingScreen().Show();
    co_await world->LoadZoneAtStartup();
}

// The callbacks hold plain pointers to the overlay, the popup manager and the World, and don't
// keep them alive. All three must be set before this call and outlive the refresher.
void IngameScope::StartBlueprintsRefresher() {
    owner.Create<BlueprintsRefresher>(
        client, clientState, ServerInfoGate(platform.GetPreferences(), configs.version, configs.minorVersion),
        BlueprintsRefresher::Screens{
            .setBlocker = std::bind_front(&OverlaySceneController::SetBlocker, overlay.Get()),
            .showMessage = std::bind_front(ShowServerMessage, popupManager),
            .onBlueprintsRefreshed = std::bind_front(&WorldSceneController::OnBlueprintsRefreshed, world.Get()),
        },
        platform.ExitToken());
}

void IngameScope::OfferDiscordReward() {
    // True for stored values such as 4, 9 and 14. With nothing stored, the default 0 gives false.
    const bool isEveryFifthStart = platform.GetPreferences().GetInt(AnalyticsManager::sessionIdKey, 0) % 5 == 4;
    // Set on every start, so a start that doesn't qualify turns the offer off. The completed
    // quests must be loaded by now, which LoadQuests sees to.
    clientState.pipManager->SetDiscordRewardAvailable(
        isEveryFifthStart && !clientState.questManager->CompletedQuests().Contains(discordRewardQuest));
}

} // namespace tolvaris
