/*
 * Tracks which world objects a defeat hides and which gather objects were used. The constructor
 * takes over the logged defeats that still count, and later ones arrive through
 * `AddDefeatedEncounterLogEntry`. A loop calls `Respawn` about once a second, which removes
 * expired entries and raises the event when an object shows again. `IsVisible` looks only at the
 * list, so an object stays hidden until that pass, even when its time is already up.
 */
#include "game/state/world/WorldObjectStateManager.h"

#include "core/Log.h"
#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "game/state/time/IServerTime.h"

#include <algorithm>

namespace tolvaris {

WorldObjectStateManager::WorldObjectStateManager(const std::vector<DefeatedEncounterLogEntry>& defeats,
                                                 std::vector<ConsumedGatherLogEntry> gathers,
                                                 const IBlueprintProvider& blueprintProvider,
                                                 const IServerTime& serverTime)
    : gatherEntries(std::move(gathers)), blueprintProvider(blueprintProvider), serverTime(serverTime) {
    for (const DefeatedEncounterLogEntry& entry : defeats) {
        if (entry.worldObjectId == 0 || HasRespawned(entry))
            continue;
        // `upper_bound` puts an entry behind those with the same timestamp, so equal ones keep
        // their order from the log.
        const auto later =
            std::ranges::upper_bound(encounterEntries, entry.timestamp, {}, &DefeatedEncounterLogEntry::timestamp);
        encounterEntries.insert(later, entry);
    }
    Ignore(RunRespawnLoop());
}

bool WorldObjectStateManager::IsVisible(std::int64_t worldObjectId) const {
    return std::ranges::none_of(encounterEntries,
                                [&](const auto& entry) { return entry.worldObjectId == worldObjectId; });
}

std::optional<ConsumedGatherLogEntry> WorldObjectStateManager::GetGatherLogEntry(std::int64_t worldObjectId) const {
    for (const ConsumedGatherLogEntry& entry : gatherEntries)
        if (entry.worldObjectId == worldObjectId)
            return entry;
    return std::nullopt;
}

void WorldObjectStateManager::AddDefeatedEncounterLogEntry(const DefeatedEncounterLogEntry& entry) {
    if (HasRespawned(entry))
        return;
    encounterEntries.push_back(entry);
    visibleStatusChanged.Raise(entry.worldObjectId, false, VisibilitySource::Killed);
}

void WorldObjectStateManager::AddConsumedGatherLogEntry(const ConsumedGatherLogEntry& entry) {
    const auto stored = std::ranges::find_if(gatherEntries, [&](const auto& other) {
        return other.heroId == entry.heroId && other.worldObjectId == entry.worldObjectId;
    });
    if (stored == gatherEntries.end())
        gatherEntries.push_back(entry);
    else
        *stored = entry;
    gatherStatusChanged.Raise(entry);
}

Task<> WorldObjectStateManager::RunRespawnLoop() {
    for (;;) {
        // A handler that throws must not end the loop. Entries that this pass did not reach wait
        // for the next one.
        try {
            Respawn();
        } catch (...) {
            Log::Exception();
        }
        co_await DelayUnscaled(1);
    }
}

void WorldObjectStateManager::Respawn() {
    // By index: a handler may add a defeat.
    for (std::size_t i = 0; i < encounterEntries.size();) {
        if (!HasRespawned(encounterEntries[i])) {
            ++i;
            continue;
        }
        const std::int64_t worldObjectId = encounterEntries[i].worldObjectId;
        // Erased before the check, or `IsVisible` would still find this entry. `i` stays, as the
        // next entry moves into its place.
        encounterEntries.erase(encounterEntries.begin() + static_cast<std::ptrdiff_t>(i));
        // Two entries for one object raise a single event, when the last of them goes.
        if (IsVisible(worldObjectId))
            visibleStatusChanged.Raise(worldObjectId, true, VisibilitySource::Default);
    }
}

bool WorldObjectStateManager::HasRespawned(const DefeatedEncounterLogEntry& entry) const {
    const int respawnTime = blueprintProvider.Get(entry.encounterId)->respawnTimeInSeconds;
    // With a respawn time of 60 seconds, a defeat at 12:00:00 still counts at exactly 12:01:00.
    return serverTime.UtcNow() - entry.timestamp > TimeSpan::FromSeconds(respawnTime);
}

} // namespace tolvaris
