/*
 * Gives the presenter one interface to all the markers, and is also what other heroes' markers ask
 * for map positions. Placed objects are kept by id in a map and other heroes in a list, while the
 * local hero has a single marker that is part of the scene. The lookups return null for what they
 * do not find, except GetOrCreateView, which adds the marker.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/map/markers/WorldObjectsWorldMapPresenter.h"

#include <map>

namespace tolvaris {

class LocalPlayerWorldMapView;
class OtherHeroWorldMapView;
class WorldMapCameraController;
class WorldObjectWorldMapView;
class ZoneMapController;

/// Holds the map's markers. They are never removed, only hidden.
class WorldObjectsWorldMapView final : public Component, public IWorldObjectsWorldMapView {
public:
    ILocalPlayerWorldMapView& LocalPlayerView() const override;
    void CenterOnLocalHero() override;
    void Initialize(const IServerTime& time, const ClientState& state, IHeroPublicProfileProvider& profiles) override;
    void UpdateCurrentZone(std::int64_t zoneId) override;
    void UpdateHeroMovement(std::int64_t heroId, std::vector<MovementSegment> segments) override;
    void UpdateWorldObject(BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                           BlueprintPtr<WorldObjectBlueprint> blueprint) override;

    Vec3 GetMapPosition(std::int64_t zoneId, Vec3 zonePosition) const override;
    Vec3 GetZonePosition(std::int64_t zoneId, Vec3 mapPosition) const;
    // Lengths are the same in a zone and on the map, so 5 stays 5 for every zone.
    float ZoneToMapScale(std::int64_t, float value) const override { return value; }
    /// Also finds the local hero's marker.
    SceneObject* TryGetTransform(std::int64_t heroId) const override;

private:
    ZoneMapController* FindZoneMap(std::int64_t zoneId) const;
    OtherHeroWorldMapView* FindOtherHero(std::int64_t heroId) const;
    // Needs Initialize to have run, as a new marker takes the clock and the hero's profile from
    // the pointers below.
    OtherHeroWorldMapView& GetOrCreateView(std::int64_t heroId);
    void OnVisibleStatusChanged(std::int64_t worldObjectId, bool visible);

    Ref<SceneObject> questGiversRoot;
    // The template is typed by the base class, so the scene decides which kind of marker all
    // placed objects get.
    Template<WorldObjectWorldMapView> instanceMapView;
    Template<OtherHeroWorldMapView> otherHeroWorldMapViewTemplate;
    Ref<LocalPlayerWorldMapView> localPlayerWorldMapView;
    // Searched by zone id, and a zone may be absent. With two maps of one id the first is used.
    std::vector<Ref<ZoneMapController>> zoneMaps;
    Ref<WorldMapCameraController> worldMapCamera;
    SCENE_MEMBERS(WorldObjectsWorldMapView, Component, questGiversRoot, instanceMapView, otherHeroWorldMapViewTemplate,
                  localPlayerWorldMapView, zoneMaps, worldMapCamera)

    const IServerTime* serverTime = nullptr;
    // These pointers are null until Initialize and are not owned, so what they point to must
    // outlive the view.
    const ClientState* clientState = nullptr;
    IHeroPublicProfileProvider* heroPublicProfileProvider = nullptr;
    // Holds one marker for each hero, without the local one, and is searched from the front by
    // hero id.
    std::vector<Ref<OtherHeroWorldMapView>> otherHeroes;
    /// By the id of the placed object.
    std::map<std::int64_t, Ref<WorldObjectWorldMapView>> views;
};

} // namespace tolvaris
