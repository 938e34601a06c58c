/*
 * Serves leaderboards from a cache per board and asks the server once the entries have reached the
 * age of a minute or the timer was reset.
 */
#include "game/state/social/LeaderboardManager.h"

#include "client/IGameClient.h"
#include "core/Waits.h"
#include "protocol/Conversions.h"

namespace tolvaris {

Task<std::vector<LeaderboardEntry>> LeaderboardManager::GetEntries(Id<LeaderboardBlueprint> id) {
    constexpr TimeSpan lifetime{TimeSpan::ticksPerMinute};
    CachedLeaderboard& board = cachedLeaderboards[id];
    if (UtcNow() - board.lastFetchTimestamp >= lifetime) {
        // A fetch that an earlier caller stored here and that still runs is awaited, not repeated.
        if (board.pendingFetch.IsCompleted())
            board.pendingFetch = Fetch(id);
        co_await board.pendingFetch;
    }
    co_return board.fetchedEntries;
}

void LeaderboardManager::ResetRefreshTimer(Id<LeaderboardBlueprint> id) {
    if (const auto found = cachedLeaderboards.find(id); found != cachedLeaderboards.end())
        found->second.lastFetchTimestamp = DateTime::MinValue();
}

Task<> LeaderboardManager::Fetch(Id<LeaderboardBlueprint> id) {
    const auto response = co_await client.Leaderboards().GetTopEntries(id, count);
    // A failure leaves entries and timestamp untouched, so callers get the old entries and the
    // next call asks again.
    if (!response.IsSuccessful())
        co_return;
    CachedLeaderboard& board = cachedLeaderboards[id];
    board.fetchedEntries = ToDomain(*response.result);
    board.lastFetchTimestamp = UtcNow();
}

} // namespace tolvaris
