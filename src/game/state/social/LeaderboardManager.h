#pragma once

#include "game/state/Forward.h"
#include "game/state/social/ILeaderboardManager.h"

#include <unordered_map>

namespace tolvaris {

/// Callers that ask for one board at the same time share one request.
class LeaderboardManager final : public ILeaderboardManager {
public:
    LeaderboardManager(IGameClient& client, int count) : client(client), count(count) {}

    Task<std::vector<LeaderboardEntry>> GetEntries(Id<LeaderboardBlueprint> id) override;
    void ResetRefreshTimer(Id<LeaderboardBlueprint> id) override;

private:
    struct CachedLeaderboard {
        /// On the device's clock.
        DateTime lastFetchTimestamp;
        std::vector<LeaderboardEntry> fetchedEntries;
        /// Counts as none once it has ended, in whatever way.
        Task<> pendingFetch;
    };

    Task<> Fetch(Id<LeaderboardBlueprint> id);

    IGameClient& client;
    int count;
    std::unordered_map<Id<LeaderboardBlueprint>, CachedLeaderboard> cachedLeaderboards;
};

} // namespace tolvaris
