/*
 * Creates markers when an object or hero first turns up, keeps them for later and routes zone,
 * visibility and movement changes to them. Initialize must run first, as new markers take their
 * state and profiles from what it stores. Positions go through the map of the zone concerned, and
 * a zone without a map leaves them unconverted. Other heroes come back to this view in each update
 * for that conversion.
 */
#include "game/map/markers/WorldObjectsWorldMapView.h"

#include "domain/blueprints/WorldBlueprints.h"
#include "engine/scene/SceneManager.h"
#include "game/map/WorldMapCameraController.h"
#include "game/map/ZoneMapController.h"
#include "game/map/markers/LocalPlayerWorldMapView.h"
#include "game/map/markers/OtherHeroWorldMapView.h"
#include "game/map/markers/WorldObjectInstanceMapView.h"
#include "game/state/ClientState.h"
#include "game/state/social/IHeroPublicProfileProvider.h"
#include "game/state/world/WorldObjectStateManager.h"

namespace tolvaris {

void WorldObjectsWorldMapView::Initialize(const IServerTime& time, const ClientState& state,
                                          IHeroPublicProfileProvider& profiles) {
    serverTime = &time;
    clientState = &state;
    heroPublicProfileProvider = &profiles;
    subscriptions += state.worldObjectStateManager->visibleStatusChanged.Subscribe(
        [this](std::int64_t id, bool visible, VisibilitySource) { OnVisibleStatusChanged(id, visible); });
}

ILocalPlayerWorldMapView& WorldObjectsWorldMapView::LocalPlayerView() const {
    return *localPlayerWorldMapView;
}

void WorldObjectsWorldMapView::CenterOnLocalHero() {
    // The camera goes to where the marker stands, so the marker must have been updated for the
    // view to centre on the hero's latest place.
    worldMapCamera->SetPosition(localPlayerWorldMapView->Object().Position());
}

void WorldObjectsWorldMapView::UpdateCurrentZone(std::int64_t zoneId) {
    ZoneMapController* const map = FindZoneMap(zoneId);
    // The map may be null here, and the local marker then keeps its place.
    localPlayerWorldMapView->SetMap(map);
    for (const auto& [id, marker] : views) {
        marker->UpdateCurrentZone(zoneId);
        // Markers of other zones are placed by this map too, but they are inactive by now. A later
        // change to their own zone places them again with the right map.
        marker->UpdatePosition(map);
    }
    // Other heroes need only the zone's id, since they look up the map of their own segment in
    // each update.
    for (const auto& marker : otherHeroes)
        marker->UpdateCurrentZone(zoneId);
}

void WorldObjectsWorldMapView::UpdateWorldObject(BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                                                 BlueprintPtr<WorldObjectBlueprint> blueprint) {
    using enum WorldObjectContentType;
    if (blueprint->contentType != QuestGiver && blueprint->contentType != Blocker)
        return;
    // The check comes first because `emplace` would have its argument instantiated even for a
    // known id, leaving a stray marker in the scene.
    if (!views.contains(worldObject->id))
        views.emplace(worldObject->id, Instantiate(instanceMapView, questGiversRoot));
    WorldObjectWorldMapView& marker = *views.at(worldObject->id);
    // Later events report only changes, so the visibility at this moment has to be asked for. The
    // marker must also have its object before UpdatePosition reads it.
    marker.Initialize(worldObject, blueprint, *clientState,
                      clientState->worldObjectStateManager->IsVisible(worldObject->id));
    // The object's own zone decides the map, whatever zone the hero is in.
    marker.UpdatePosition(FindZoneMap(worldObject->zoneId));
}

void WorldObjectsWorldMapView::OnVisibleStatusChanged(std::int64_t worldObjectId, bool visible) {
    // Changes to objects without a marker can be dropped, because a marker made later asks for the
    // state itself.
    if (const auto found = views.find(worldObjectId); found != views.end())
        found->second->SetVisible(visible);
}

void WorldObjectsWorldMapView::UpdateHeroMovement(std::int64_t heroId, std::vector<MovementSegment> segments) {
    GetOrCreateView(heroId).UpdateMovementSegments(std::move(segments));
}

OtherHeroWorldMapView& WorldObjectsWorldMapView::GetOrCreateView(std::int64_t heroId) {
    if (OtherHeroWorldMapView* const known = FindOtherHero(heroId))
        return *known;
    // The reference is to the marker and not to its slot in the vector, so it stays valid when the
    // vector grows.
    OtherHeroWorldMapView& marker = *otherHeroes.emplace_back(Instantiate(otherHeroWorldMapViewTemplate, &Object()));
    marker.Initialize(heroId, *serverTime, heroPublicProfileProvider->Get(heroId), *this);
    // A new marker has missed the earlier zone changes, so it gets the current zone here.
    // Otherwise it would stay hidden until the next change.
    marker.UpdateCurrentZone(clientState->localHeroMovementManager->CurrentZone());
    return marker;
}

OtherHeroWorldMapView* WorldObjectsWorldMapView::FindOtherHero(std::int64_t heroId) const {
    const auto found = std::ranges::find(otherHeroes, heroId, &OtherHeroWorldMapView::HeroId);
    return found != otherHeroes.end() ? found->Get() : nullptr;
}

SceneObject* WorldObjectsWorldMapView::TryGetTransform(std::int64_t heroId) const {
    // The local hero is checked first because it is not among `otherHeroes`. For another hero the
    // result is the dot, which may be inactive, and null means that no movement has come in for
    // that hero yet.
    if (heroId == clientState->CurrentHeroId())
        return &localPlayerWorldMapView->Object();
    const OtherHeroWorldMapView* const marker = FindOtherHero(heroId);
    return marker ? &marker->Marker() : nullptr;
}

ZoneMapController* WorldObjectsWorldMapView::FindZoneMap(std::int64_t zoneId) const {
    const auto found = std::ranges::find(zoneMaps, zoneId, &ZoneMapController::ZoneId);
    return found != zoneMaps.end() ? found->Get() : nullptr;
}

Vec3 WorldObjectsWorldMapView::GetMapPosition(std::int64_t zoneId, Vec3 zonePosition) const {
    const ZoneMapController* const map = FindZoneMap(zoneId);
    return map ? map->GetWorldMapPosition(zonePosition) : zonePosition;
}

// This falls back just as GetMapPosition does, so a position taken to the map and back is
// unchanged in a zone without a map.
Vec3 WorldObjectsWorldMapView::GetZonePosition(std::int64_t zoneId, Vec3 mapPosition) const {
    const ZoneMapController* const map = FindZoneMap(zoneId);
    return map ? map->GetZonePosition(mapPosition) : mapPosition;
}

} // namespace tolvaris
