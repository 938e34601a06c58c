#pragma once

#include "core/Event.h"
#include "domain/player/WorldObjectLogs.h"
#include "game/state/Forward.h"

#include <optional>
#include <vector>

namespace tolvaris {

/// Why an object appeared or disappeared.
enum class VisibilitySource { Default, Killed };

/// Remembers the encounters that the hero has defeated, until they respawn, and the gather objects it has used.
class WorldObjectStateManager {
public:
    WorldObjectStateManager(const std::vector<DefeatedEncounterLogEntry>& defeats,
                            std::vector<ConsumedGatherLogEntry> gathers, const IBlueprintProvider& blueprintProvider,
                            const IServerTime& serverTime);

    /// The defeats that still hide their object.
    const std::vector<DefeatedEncounterLogEntry>& EncounterEntries() const { return encounterEntries; }
    bool IsVisible(std::int64_t worldObjectId) const;
    std::optional<ConsumedGatherLogEntry> GetGatherLogEntry(std::int64_t worldObjectId) const;

    /// An encounter that has respawned already is ignored.
    void AddDefeatedEncounterLogEntry(const DefeatedEncounterLogEntry& entry);
    /// Replaces the hero's earlier use of the same object.
    void AddConsumedGatherLogEntry(const ConsumedGatherLogEntry& entry);

    /// The object's id and whether it is visible now. A respawn is told within a second.
    Event<std::int64_t, bool, VisibilitySource> visibleStatusChanged;
    Event<const ConsumedGatherLogEntry&> gatherStatusChanged;

private:
    Task<> RunRespawnLoop();
    void Respawn();
    bool HasRespawned(const DefeatedEncounterLogEntry& entry) const;

    std::vector<DefeatedEncounterLogEntry> encounterEntries;
    std::vector<ConsumedGatherLogEntry> gatherEntries;
    const IBlueprintProvider& blueprintProvider;
    const IServerTime& serverTime;
};

} // namespace tolvaris
