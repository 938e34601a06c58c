/*
 * Builds the world's presenters from its views and the session's services, then keeps them on one
 * zone. Initialize has to come first, since it fills services and creates what the other calls
 * use; LoadZoneAtStartup then loads the hero's zone, and Show lifts the loading cover. A loaded
 * zone goes through UpdateCurrentZone, which passes its id to the presenters and then raises
 * zoneLoaded. Without a session, OnUpdate only refreshes the frame rate label.
 */
#include "game/world/WorldSceneController.h"

#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"
#include "game/art/heroes/ItemVisualsCollection.h"
#include "game/chat/SpeechBubblesView.h"
#include "game/overlay/BottomBarPresenter.h"
#include "game/state/ClientState.h"
#include "game/state/IAnnouncements.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/ui/DisplaySettings.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/world/AwayRewards.h"
#include "game/world/camera/CameraOverrideController.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/encounters/SoloFightFlow.h"
#include "game/world/heroes/HeroMovementView.h"
#include "game/world/heroes/LocalHeroMovementPresenter.h"
#include "game/world/heroes/LocalHeroMovementView.h"
#include "game/world/heroes/LocalHeroView.h"
#include "game/world/hud/WorldInterfaceView.h"
#include "game/world/idle/ActiveIdleView.h"
#include "game/world/interaction/WorldInteractionView.h"
#include "game/world/loot/LootDropManager.h"
#include "game/world/objects/WorldObjectsView.h"
#include "game/world/portals/ZonePortalsView.h"
#include "game/world/zones/ZoneController.h"
#include "game/world/zones/ZoneLoadingScreenView.h"
#include "protocol/records/HeroDtos.h"

namespace tolvaris {

// Nothing is awaited before CreatePresenters returns, so OnUpdate finds either no services or
// services with the presenters already made, and its single test of services is enough.
Task<> WorldSceneController::Initialize(WorldServices session) {
    services.emplace(session);
    SetActive(false);
    cornerLabel->SetActive(false);
    ClientState& clientState = session.clientState;

    session.cameraOverrideController.SetCamera(*cameraRig, *cameraOffsetTouchArea);
    localHeroMovementView->Initialize(clientState.currentHero->heroClass);
    cameraRig->SetFollowTransform(&localHeroMovementView->HeroTransform());
    itemVisualsCollection->Initialize(*clientState.blueprintProvider);
    // CreateInteraction goes first: CreatePresenters dereferences the worldInteractionPresenter
    // made there.
    CreateInteraction();
    CreatePresenters();

    (void)co_await clientState.localHeroMovementManager->RefreshFromServer();
    // Subscribed only after the refresh, so a portal entry raised while that is awaited starts no
    // transition.
    subscriptions +=
        zonePortalsPresenter->localHeroEnteredPortal.Subscribe(this, &WorldSceneController::OnLocalHeroEnteredPortal);
    co_await awayRewards->Fetch();
}

// The order matters: worldInteractionPresenter is built on the initialised view and loot manager,
// and worldObjectsView then takes a reference to that presenter.
void WorldSceneController::CreateInteraction() {
    ClientState& clientState = services->clientState;
    const IBlueprintProvider& blueprintProvider = *clientState.blueprintProvider;

    lootDropManager->Initialize(services->loadingScreenPresenter);
    lootDropManager->SetTarget(localHeroMovementView->HeroTransform());
    clientState.lootDropManager = lootDropManager;

    worldInteractionView->Initialize(services->worldObjectViewManager, blueprintProvider, clientState);
    worldInteractionPresenter = MakeRef<WorldInteractionPresenter>(worldInteractionView, *services, lootDropManager);
    soloFightFlow = MakeRef<SoloFightFlow>(*worldInteractionView,
                                           FightServices{services->popupManager, services->client, clientState,
                                                         services->combatManager, services->sceneNavigation,
                                                         services->loadingScreenPresenter},
                                           services->announcements);
    worldObjectsView->Initialize(*worldInteractionPresenter, services->serverTime, clientState,
                                 services->worldObjectViewManager, *localHeroMovementView,
                                 services->loadingScreenPresenter);
    worldObjectsPresenter = MakeRef<WorldObjectsPresenter>(worldObjectsView, blueprintProvider);
    subscriptions += worldInteractionPresenter->gatherStarted.Subscribe(
        [this](GatherType type, Vec3 node) { localHeroMovementView->GetLocalHeroView().StartWork(type, node); });
    subscriptions += worldInteractionPresenter->gatherEnded.Subscribe([this](bool harvested) {
        LocalHeroView& hero = localHeroMovementView->GetLocalHeroView();
        harvested ? hero.FinishWork() : hero.StopWork();
    });
}

// Defined here because the header only forward-declares WorldInteractionPresenter, and turning it
// into its interface needs the full type. Call it after Initialize.
IWorldInteractionManager& WorldSceneController::WorldInteractionManager() const {
    return *worldInteractionPresenter;
}

void WorldSceneController::CreatePresenters() {
    IGameClient& client = services->client;
    ClientState& clientState = services->clientState;
    IServerTime& serverTime = services->serverTime;
    const IBlueprintProvider& blueprintProvider = *clientState.blueprintProvider;

    heroMovementView->Initialize(serverTime, *clientState.heroPublicProfileProvider, *worldInteractionPresenter,
                                 *clientState.heroActivityProvider);
    heroMovementPresenter = MakeRef<HeroMovementPresenter>(heroMovementView, client, clientState);
    activeIdlePresenter = MakeRef<ActiveIdlePresenter>(activeIdleView, serverTime, client, clientState,
                                                       services->popupManager, services->worldObjectViewManager);
    localHeroMovementPresenter = MakeRef<LocalHeroMovementPresenter>(localHeroMovementView, serverTime, clientState);
    zoneManager = MakeRef<ZoneLoadingManager>(Scenes(), blueprintProvider, zoneLoadingScreenView,
                                              services->announcements, services->analyticsManager);
    zonePortalsPresenter =
        MakeRef<ZonePortalsPresenter>(zonePortalsView, blueprintProvider, *clientState.localHeroMovementManager);
    worldInterfacePresenter =
        MakeRef<WorldInterfacePresenter>(worldInterfaceView, *services, nullptr,
                                         &localHeroMovementView->GetLocalHeroView(), GetPlatform().GetPreferences());
    speechBubblesPresenter = MakeRef<SpeechBubblesPresenter>(speechBubblesView, clientState, *heroMovementView,
                                                             &localHeroMovementView->HeroTransform());
    awayRewards = MakeRef<AwayRewards>(*services);
}

// Loads until the zone just loaded is still the hero's. If he moves from zone 3 to zone 4 during
// the first load, a second pass loads 4, and the loop ends once the two agree.
Task<> WorldSceneController::LoadZoneAtStartup() {
    const ILocalHeroMovementManager& movement = *services->clientState.localHeroMovementManager;
    // An empty optional equals no zone id, so even zone 0 gets its first pass.
    for (std::optional<std::int64_t> loaded; loaded != movement.CurrentZone();) {
        loaded = movement.CurrentZone();
        co_await LoadZone(*loaded);
    }
    // Subscribed last, so that a zone change during startup is picked up by the loop instead of
    // starting a second load beside it. Nothing is awaited between the loop's last check and this
    // line, so no change slips in between.
    subscriptions += movement.zoneChanged.Subscribe(this, &WorldSceneController::LoadZone);
}

Task<> WorldSceneController::LoadZone(std::int64_t zoneId) {
    (void)co_await zoneManager->LoadZone(zoneId, [this](ZoneController& zone) { UpdateCurrentZone(zone.ZoneId()); });
}

// Passes the same zone through again without loading it, so that the presenters take it up with
// the refreshed data.
void WorldSceneController::OnBlueprintsRefreshed() {
    UpdateCurrentZone(currentZoneId);
}

void WorldSceneController::UpdateCurrentZone(std::int64_t zoneId) {
    currentZoneId = zoneId;
    heroMovementPresenter->UpdateCurrentZone(zoneId);
    zonePortalsPresenter->UpdateCurrentZone(zoneId);
    localHeroMovementPresenter->UpdateCurrentZone(zoneId, false);
    worldObjectsPresenter->UpdateCurrentZone(zoneId);
    worldInteractionPresenter->UpdateCurrentZone(zoneId);
    // Raised after the presenters have been told, so that listeners find them on the new zone
    // already.
    zoneLoaded.Raise(zoneId);
    zoneManager->SetCurrentZoneAsActiveScene();
}

// The transition is started but not awaited, so the analytics event does not wait for it to end. A
// target with id 0 gives neither.
void WorldSceneController::OnLocalHeroEnteredPortal(const BlueprintPtr<PortalBlueprint>& portal) {
    const auto target = services->clientState.blueprintProvider->Get(portal->targetId);
    if (target->id.value == 0)
        return;
    Ignore(localHeroMovementPresenter->PerformPortalTransition(portal, target));
    services->analyticsManager.TrackFunnelEvent("entered_portal");
}

void WorldSceneController::Show() {
    // Not awaited: the sequence begins by waiting three frames, so the calls below have run and
    // the scene is active before the cover lifts.
    Ignore(RunStartupSequence());
    worldInterfacePresenter->OnSceneChanged();
    services->bottomBarPresenter.SetVisible(true);
    SetActive(true);
    zoneManager->SetZoneVisible(true);
    zoneManager->SetCurrentZoneAsActiveScene();
}

void WorldSceneController::Hide() {
    // The presenter is null until Initialize has made it, so hiding earlier skips the report.
    if (localHeroMovementPresenter)
        localHeroMovementPresenter->ReportUnsentPosition();
    SceneController::Hide();
}

// Each step waits for the one before: the cover is gone before the rewards are handed out, and
// announcements become ready only after that.
Task<> WorldSceneController::RunStartupSequence() {
    co_await DelayFrames(3);
    co_await services->loadingScreenPresenter.Hide();
    co_await awayRewards->HandOut();
    services->announcements.SetReady(true);
}

void WorldSceneController::OnStarted() {
    DisplaySettings::Apply(GetPlatform());
}

void WorldSceneController::OnUpdate() {
    if (!services) {
        // A frame of 0.016 seconds shows 62 FPS, since 62.5 is rounded down, and about 16 ms.
        const float seconds = UnscaledDeltaTime();
        cornerLabel->SetText(fmt::format("FPS:{}\nms:{}", std::floor(1 / seconds), seconds * 1000));
        return;
    }
    // While the idle presenter is in charge, the hero's own movement is not updated; the
    // interaction below still is.
    if (!activeIdlePresenter->ShouldHandleIdle())
        localHeroMovementPresenter->Update();
    worldInteractionPresenter->Update(services->clientState.localHeroMovementManager->LocalWorldPosition());
}

} // namespace tolvaris
