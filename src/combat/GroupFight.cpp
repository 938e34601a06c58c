/*
 * Keeps a lobby's two parallel lists in step: the heroes and the times they were last seen.
 * Joining appends to both and leaving erases the same index from both, while activity is judged on
 * demand from the timestamp and the caller's `now`. A member that turns inactive stays listed
 * until a call removes it.
 */
#include "combat/GroupFight.h"

#include "core/Errors.h"

#include <algorithm>

namespace tolvaris {
namespace {

// A lobby from the wire may hold fewer timestamps than heroes. A member that was never seen is not active.
bool IsActive(const GroupFight& group, std::ptrdiff_t index, DateTime now) {
    // Exactly 20 seconds still counts as active. The index test comes first, as it guards the
    // access behind it.
    return index < std::ssize(group.timestamps) &&
           (now - group.timestamps[index]).TotalSeconds() <= GroupFight::InactiveTimeLimitInSeconds;
}

// The lock's mutex is not recursive, so this leaves locking to its callers, which already hold it.
void RemoveAt(GroupFight& group, std::ptrdiff_t index) {
    group.heroes.erase(group.heroes.begin() + index);
    if (index < std::ssize(group.timestamps))
        group.timestamps.erase(group.timestamps.begin() + index);
}

} // namespace

int GroupFight::ClearInactiveHeroes(DateTime now) {
    int removed = 0;
    // Going backwards, an erase shifts only members that were already looked at, so none is
    // skipped.
    for (auto i = std::ssize(heroes) - 1; i >= 0; --i) {
        if (!IsActive(*this, i, now)) {
            const auto held = lock.Hold();
            RemoveAt(*this, i);
            ++removed;
        }
    }
    return removed;
}

std::vector<std::int64_t> GroupFight::GetActiveHeroesInGroup(DateTime now) const {
    std::vector<std::int64_t> active;
    for (auto i = std::ssize(heroes) - 1; i >= 0; --i)
        if (IsActive(*this, i, now))
            active.push_back(At(heroes, i));
    return active;
}

int GroupFight::GetNumActiveHeroesInGroup(DateTime now) const {
    return static_cast<int>(GetActiveHeroesInGroup(now).size());
}

bool GroupFight::ContainsHero(std::int64_t heroId) const {
    return std::ranges::find(heroes, heroId) != heroes.end();
}

void GroupFight::AddHero(std::int64_t heroId, DateTime timestamp) {
    const auto held = lock.Hold();
    // The search runs under the lock, so two connections that add the same hero cannot both find
    // it absent.
    if (!ContainsHero(heroId)) {
        heroes.push_back(heroId);
        timestamps.push_back(timestamp);
    }
}

void GroupFight::UpdateHero(std::int64_t heroId, DateTime timestamp) {
    const auto held = lock.Hold();
    if (const auto member = std::ranges::find(heroes, heroId); member != heroes.end())
        At(timestamps, member - heroes.begin()) = timestamp;
}

void GroupFight::RemoveHero(std::int64_t heroId) {
    const auto held = lock.Hold();
    if (const auto member = std::ranges::find(heroes, heroId); member != heroes.end())
        RemoveAt(*this, member - heroes.begin());
}

void GroupFight::ClearAll() {
    const auto held = lock.Hold();
    heroes.clear();
    timestamps.clear();
}

bool GroupFight::Equals(const GroupFight& other) const {
    return sequenceId == other.sequenceId && heroes == other.heroes && instanceId == other.instanceId &&
           timestamps == other.timestamps;
}

} // namespace tolvaris
