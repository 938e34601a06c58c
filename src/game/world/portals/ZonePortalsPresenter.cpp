/*
 * Looks up the portals of the current zone for the view and passes the view's entry event on as
 * its own.
 */
#include "game/world/portals/ZonePortalsPresenter.h"

#include "core/Log.h"
#include "domain/Blueprints.h"

namespace tolvaris {

ZonePortalsPresenter::ZonePortalsPresenter(Ref<IZonePortalsView> view, const IBlueprintProvider& blueprintProvider,
                                           const ILocalHeroMovementManager& localHeroMovement)
    : view(view), blueprintProvider(blueprintProvider) {
    // Comes before any ChangeZone, because the view hands the movement manager to each portal as
    // it creates it.
    view->Initialize(localHeroMovement);
    entries = view->localHeroEnteredPortal.ForwardTo(localHeroEnteredPortal);
}

void ZonePortalsPresenter::UpdateCurrentZone(std::int64_t zoneId) {
    const auto blueprints = blueprintProvider.GetPortalBlueprintsForZone(zoneId);
    Log::Info("Portals in zone {}: {}", zoneId, blueprints.size());
    view->ChangeZone(blueprints);
}

} // namespace tolvaris
