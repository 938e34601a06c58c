/*
 * Links the list of discovered areas to the fog's view: changes of the list go into the view's
 * queue, and activation starts its playing.
 */
#include "game/map/fog/WorldMapFogOfWarPresenter.h"

#include "game/map/fog/WorldMapFogOfWarView.h"
#include "game/state/ClientState.h"
#include "game/state/areas/IDiscoveredAreaManager.h"

namespace tolvaris {

WorldMapFogOfWarPresenter::WorldMapFogOfWarPresenter(Ref<WorldMapFogOfWarView> view, const ClientState& clientState,
                                                     const IAreaLookup& areaLookup)
    : worldMapFogOfWarView(std::move(view)), areaLookup(areaLookup),
      discoveredAreas(clientState.discoveredAreaManager->DiscoveredAreas()) {
    SetActive(true);
    // Areas found before this are never queued, so the bake just started opens them without a
    // reveal.
    discoveries = discoveredAreas.collectionChanged.Subscribe(this, &WorldMapFogOfWarPresenter::OnAreaDiscovered);
}

void WorldMapFogOfWarPresenter::SetActive(bool active) {
    worldMapFogOfWarView->SetActive(active);
    // The view keeps both pointers after this call, so the lookup and the list must outlive its
    // use of them.
    if (active)
        Ignore(worldMapFogOfWarView->PerformZoneApplies(&areaLookup, &discoveredAreas));
}

void WorldMapFogOfWarPresenter::OnAreaDiscovered(const ListChange<std::int64_t>& change) {
    // Any other change queues 0, which reveals nothing but has every zone baked again.
    worldMapFogOfWarView->AppendToQueue(change.newItem.value_or(0));
}

} // namespace tolvaris
