#pragma once

#include "game/map/IMapPositionProvider.h"
#include "game/map/markers/LocalPlayerWorldMapPresenter.h"
#include "game/state/Forward.h"
#include "game/ui/IHeroTransformProvider.h"

namespace tolvaris {

class IWorldObjectsWorldMapView : public IMapPositionProvider, public IHeroTransformProvider {
public:
    virtual ILocalPlayerWorldMapView& LocalPlayerView() const = 0;
    virtual void CenterOnLocalHero() = 0;
    virtual void Initialize(const IServerTime& serverTime, const ClientState& clientState,
                            IHeroPublicProfileProvider& heroPublicProfileProvider) = 0;
    virtual void UpdateCurrentZone(std::int64_t zoneId) = 0;
    virtual void UpdateHeroMovement(std::int64_t heroId, std::vector<MovementSegment> segments) = 0;
    /// Only quest givers and blockers get a marker.
    virtual void UpdateWorldObject(BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                                   BlueprintPtr<WorldObjectBlueprint> blueprint) = 0;
};

/// Feeds the map's markers with the current zone's objects and with the heroes' movement, also while it is hidden.
class WorldObjectsWorldMapPresenter final : public RefCounted {
public:
    WorldObjectsWorldMapPresenter(Ref<IWorldObjectsWorldMapView> view, const IServerTime& serverTime,
                                  const ClientState& clientState, IGameClient& client,
                                  IHeroPublicProfileProvider& heroPublicProfileProvider);

    /// Moves the local hero's marker to where the hero is.
    void Update() { localPlayerPresenter.Update(); }
    void UpdateCurrentZone(std::int64_t zoneId);
    void CenterOnLocalHero() { view->CenterOnLocalHero(); }

private:
    void OnHeroMovementUpdated(const HeroMovementDto& movement);

    Ref<IWorldObjectsWorldMapView> view;
    const ClientState& clientState;
    LocalPlayerWorldMapPresenter localPlayerPresenter;
    Subscription movementPushes;
};

} // namespace tolvaris
