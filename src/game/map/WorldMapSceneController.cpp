/*
 * Builds the world map's presenters from the services of a world, and shows or hides the map with
 * its fog. `Initialize` must run first: it makes the presenters that the other methods work
 * through, and ends with the map hidden. `Show` then prepares the objects and the view of the hero
 * before it switches the scene on, and the fog after it.
 */
#include "game/map/WorldMapSceneController.h"

#include "engine/platform/Platform.h"
#include "game/chat/SpeechBubblesView.h"
#include "game/map/MapLabelClearance.h"
#include "game/map/WorldMapCameraController.h"
#include "game/map/fog/WorldMapFogOfWarPresenter.h"
#include "game/map/fog/WorldMapFogOfWarView.h"
#include "game/map/markers/WorldObjectsWorldMapView.h"
#include "game/map/pings/AreaPinger.h"
#include "game/map/pings/MapPingManager.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/world/WorldSceneController.h"
#include "game/world/hud/WorldInterfaceView.h"

namespace tolvaris {

void WorldMapSceneController::Initialize(const WorldSceneController& world, MapPingManager& mapPingManager) {
    const WorldServices& services = world.Services();
    ClientState& clientState = services.clientState;
    analyticsManager = &services.analyticsManager;
    // The scene loads switched off, so that its camera never shows; the fog finds its planes on waking.
    SetActive(true);

    mapPingManager.Initialize(worldMapCameraController, worldObjectsWorldMapView, areaPinger, worldMapFogOfWarView);
    worldObjectsWorldMapPresenter =
        MakeRef<WorldObjectsWorldMapPresenter>(worldObjectsWorldMapView, services.serverTime, clientState,
                                               services.client, *clientState.heroPublicProfileProvider);
    worldInterfacePresenter = MakeRef<WorldInterfacePresenter>(worldInterfaceView, services, &mapPingManager, nullptr,
                                                               GetPlatform().GetPreferences());
    speechBubblesPresenter =
        MakeRef<SpeechBubblesPresenter>(speechBubblesView, clientState, *worldObjectsWorldMapView, nullptr);
    worldMapFogOfWarPresenter =
        MakeRef<WorldMapFogOfWarPresenter>(worldMapFogOfWarView, clientState, *clientState.areaLookup);
    if (auto* const clearance = GetComponent<MapLabelClearance>())
        clearance->KnowAreas(*clientState.areaLookup);

    // The subscription tells only of zones loaded from now on, so the zone that the hero is
    // already in is handed over once below.
    subscriptions += world.zoneLoaded.Subscribe(worldObjectsWorldMapPresenter.Get(),
                                                &WorldObjectsWorldMapPresenter::UpdateCurrentZone);
    worldObjectsWorldMapPresenter->UpdateCurrentZone(clientState.localHeroMovementManager->CurrentZone());
    Hide();
}

void WorldMapSceneController::Show() {
    // The fog's presenter stands for all that `Initialize` makes; before it, or after
    // `OnDestroyed`, the pointers used below are null.
    if (!worldMapFogOfWarPresenter)
        return;
    analyticsManager->TrackFunnelEvent("map_opened");
    worldInterfacePresenter->OnSceneChanged();
    worldObjectsWorldMapPresenter->Update();
    worldObjectsWorldMapPresenter->CenterOnLocalHero();
    SetActive(true);
    // Comes after the scene is switched on, since the fog bakes only under active parents. This
    // also plays the reveals queued while the map was closed.
    worldMapFogOfWarPresenter->SetActive(true);
}

void WorldMapSceneController::Hide() {
    SetActive(false);
    // There is no fog presenter yet if the map is hidden before `Initialize`.
    if (worldMapFogOfWarPresenter)
        worldMapFogOfWarPresenter->SetActive(false);
}

void WorldMapSceneController::OnUpdate() {
    if (worldObjectsWorldMapPresenter)
        worldObjectsWorldMapPresenter->Update();
}

void WorldMapSceneController::OnDestroyed() {
    // From here on `Show` and `OnUpdate` find null and do nothing.
    worldObjectsWorldMapPresenter = nullptr;
    worldInterfacePresenter = nullptr;
    speechBubblesPresenter = nullptr;
    worldMapFogOfWarPresenter = nullptr;
}

} // namespace tolvaris
