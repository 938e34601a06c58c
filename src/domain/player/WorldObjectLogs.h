#pragma once

#include "core/DateTime.h"
#include "domain/Forward.h"

namespace tolvaris {

/// A hero defeated an encounter; it respawns for that hero counting from here.
struct DefeatedEncounterLogEntry {
    std::int64_t heroId = 0;
    DateTime timestamp;
    Id<EnemyEncounterBlueprint> encounterId;
    Id<WorldObjectInstanceBlueprint> worldObjectId;
};

/// A hero used a gather object.
struct ConsumedGatherLogEntry {
    std::int64_t heroId = 0;
    DateTime timestamp;
    Id<GatherBlueprint> gatherId;
    Id<WorldObjectInstanceBlueprint> worldObjectId;
    /// The object's spawn cycle at the time.
    int cycleId = 0;
};

namespace ConsumedGatherBlueprintExtensions {

/// Whether a hero can use a gather object again. `lastConsumed` may be null; an object that is not dynamic stays in
/// cycle 0.
bool IsAvailable(const ConsumedGatherLogEntry* lastConsumed, const GatherBlueprint& gatherBlueprint, int currentCycle,
                 DateTime now);

} // namespace ConsumedGatherBlueprintExtensions

} // namespace tolvaris
