/*
 * Passes zone changes and pushed hero movement on to the map view, and drives the local hero's
 * marker through a presenter of its own. Construction readies the view and then subscribes to the
 * pushes. From then on other heroes move by what the server sends, while the local one moves when
 * Update is called.
 */
#include "game/map/markers/WorldObjectsWorldMapPresenter.h"

#include "client/IGameClient.h"
#include "domain/blueprints/WorldBlueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/state/ClientState.h"
#include "protocol/Conversions.h"

namespace tolvaris {

// `view` is copied and not moved into the member, because the initializers after it and the body
// still use the parameter.
WorldObjectsWorldMapPresenter::WorldObjectsWorldMapPresenter(Ref<IWorldObjectsWorldMapView> view,
                                                             const IServerTime& serverTime,
                                                             const ClientState& clientState, IGameClient& client,
                                                             IHeroPublicProfileProvider& heroPublicProfileProvider)
    : view(view), clientState(clientState),
      localPlayerPresenter(&view->LocalPlayerView(), *clientState.localHeroMovementManager) {
    // The view needs its state before any other call, and the zone's map before Update can place
    // the local marker. Subscribing last means that no push reaches a view that is not ready.
    view->Initialize(serverTime, clientState, heroPublicProfileProvider);
    view->UpdateCurrentZone(clientState.localHeroMovementManager->CurrentZone());
    Update();
    movementPushes =
        client.Movement().heroMovementUpdated.Subscribe(this, &WorldObjectsWorldMapPresenter::OnHeroMovementUpdated);
}

void WorldObjectsWorldMapPresenter::UpdateCurrentZone(std::int64_t zoneId) {
    // Markers that exist already are switched to the new zone first. The loop then creates the
    // ones still lacking and initializes the known ones again with their current state.
    view->UpdateCurrentZone(zoneId);
    const IBlueprintProvider& blueprintProvider = *clientState.blueprintProvider;
    for (const auto& instance : blueprintProvider.GetWorldObjectsInZone(zoneId))
        view->UpdateWorldObject(instance, blueprintProvider.Get(instance->blueprintId));
}

void WorldObjectsWorldMapPresenter::OnHeroMovementUpdated(const HeroMovementDto& movement) {
    // The local hero has its own marker, and a push let through here would create a second one. A
    // push without segments counts as an empty path, which replaces the old one.
    if (movement.heroId != clientState.CurrentHeroId())
        view->UpdateHeroMovement(movement.heroId, ToDomain(movement.segments.value_or({})));
}

} // namespace tolvaris
