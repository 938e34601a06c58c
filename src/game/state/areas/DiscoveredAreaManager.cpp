/*
 * Keeps the hero's list of discovered areas in step with the server, changing it ahead of the
 * reply for a single discovery and after the reply for a reload.
 */
#include "game/state/areas/DiscoveredAreaManager.h"

#include "client/IGameClient.h"
#include "game/state/analytics/IAnalyticsManager.h"

namespace tolvaris {

Task<> DiscoveredAreaManager::DiscoverArea(std::int64_t areaId) {
    if (discoveredAreas.Contains(areaId))
        co_return;
    // Listed before the wait, so that a second call for the same area meanwhile returns without
    // another request.
    discoveredAreas.Add(areaId);
    const auto response = co_await client.Areas().DiscoverArea(heroId, areaId);
    if (response.IsSuccessful())
        analyticsManager.TrackAreaDiscovered(areaId);
    else
        discoveredAreas.Remove(areaId);
}

Task<> DiscoveredAreaManager::Refresh() {
    const auto response = co_await client.Areas().GetDiscoveredAreas(heroId);
    if (!response.IsSuccessful())
        co_return;
    discoveredAreas.Clear();
    discoveredAreas.AddRange(*response.result);
}

} // namespace tolvaris
