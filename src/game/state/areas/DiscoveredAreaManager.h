/*
 * Ties one hero's observable list to the game client that confirms it and to analytics.
 */
#pragma once

#include "game/state/Forward.h"
#include "game/state/areas/IDiscoveredAreaManager.h"

namespace tolvaris {

/// Tells analytics of each discovery that the server accepts.
class DiscoveredAreaManager final : public IDiscoveredAreaManager {
public:
    DiscoveredAreaManager(IGameClient& client, std::int64_t heroId, IAnalyticsManager& analyticsManager)
        : client(client), heroId(heroId), analyticsManager(analyticsManager) {}

    const ObservableList<std::int64_t>& DiscoveredAreas() const override { return discoveredAreas; }
    Task<> DiscoverArea(std::int64_t areaId) override;
    Task<> Refresh() override;

private:
    // Held by reference, so the client and the analytics manager must outlive this object and its
    // waiting calls.
    IGameClient& client;
    // Set once by the constructor; another hero needs another manager.
    std::int64_t heroId;
    IAnalyticsManager& analyticsManager;
    ObservableList<std::int64_t> discoveredAreas;
};

} // namespace tolvaris
