#pragma once

#include "core/DateTime.h"
#include "domain/Forward.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace tolvaris {

/// The lobby of a group encounter at one world object. The changes of its lists hold its own lock, so that a
/// lobby that several connections join stays whole; reading takes no lock. The client uses it on one thread.
struct GroupFight {
    /// A copy of a lobby gets a lock of its own.
    class MemberLock {
    public:
        MemberLock() = default;
        MemberLock(const MemberLock&) {}
        MemberLock& operator=(const MemberLock&) { return *this; }

        std::unique_lock<std::mutex> Hold() { return std::unique_lock(mutex); }

    private:
        std::mutex mutex;
    };

    /// A member last seen longer ago than this is inactive.
    static constexpr double InactiveTimeLimitInSeconds = 20.0;

    Id<WorldObjectInstanceBlueprint> instanceId;
    std::vector<std::int64_t> heroes; ///< In joining order, without duplicates.
    /// Parallel to `heroes`: when each was last seen. A member without one counts as inactive.
    std::vector<DateTime> timestamps;
    int sequenceId = 0; ///< Number of the group's fight; its outcome is fetched by it.
    MemberLock lock{};

    /// Returns how many members were removed.
    int ClearInactiveHeroes(DateTime now);
    /// The active members, from the last joined to the first.
    std::vector<std::int64_t> GetActiveHeroesInGroup(DateTime now) const;
    int GetNumActiveHeroesInGroup(DateTime now) const;
    /// True for any member, active or not.
    bool ContainsHero(std::int64_t heroId) const;

    /// A hero that is already a member keeps its old timestamp.
    void AddHero(std::int64_t heroId, DateTime timestamp);
    /// Does nothing for a non-member.
    void UpdateHero(std::int64_t heroId, DateTime timestamp);
    /// Does nothing for a non-member.
    void RemoveHero(std::int64_t heroId);
    void ClearAll();

    /// The same fight with the same members, in the same order and last seen at the same times.
    bool Equals(const GroupFight& other) const;
};

} // namespace tolvaris
