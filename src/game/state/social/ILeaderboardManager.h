#pragma once

#include "core/Task.h"
#include "domain/player/PlayerRecords.h"

namespace tolvaris {

/// The top entries of the leaderboards.
class ILeaderboardManager {
public:
    virtual ~ILeaderboardManager() = default;

    /// At most a minute old, unless the server fails: then the last known entries, or none.
    virtual Task<std::vector<LeaderboardEntry>> GetEntries(Id<LeaderboardBlueprint> id) = 0;
    /// Makes the next `GetEntries` ask the server.
    virtual void ResetRefreshTimer(Id<LeaderboardBlueprint> id) = 0;
};

} // namespace tolvaris
