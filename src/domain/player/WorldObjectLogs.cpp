/*
 * Decides whether a hero may use a gather object again, from the last use and the spawn cycle.
 */
#include "domain/player/WorldObjectLogs.h"

#include "domain/blueprints/EncounterBlueprints.h"

namespace tolvaris {

bool ConsumedGatherBlueprintExtensions::IsAvailable(const ConsumedGatherLogEntry* lastConsumed,
                                                    const GatherBlueprint& gatherBlueprint, int currentCycle,
                                                    DateTime now) {
    if (!lastConsumed || lastConsumed->cycleId != currentCycle)
        return true;
    // Within the same cycle, a respawn time of 0 keeps the object used up.
    return gatherBlueprint.respawnTime != 0 &&
           (now - lastConsumed->timestamp).TotalSeconds() >= gatherBlueprint.respawnTime;
}

} // namespace tolvaris
