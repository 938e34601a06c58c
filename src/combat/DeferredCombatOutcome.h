#pragma once

#include "core/DateTime.h"
#include "domain/Enums.h"
#include "domain/Forward.h"

#include <cstdint>
#include <vector>

namespace tolvaris {

/// The server's record of a solo fight that the hero claims later.
struct DeferredCombatOutcome {
    std::int64_t id = 0;
    std::int64_t heroId = 0;
    CombatOutcome outcome = CombatOutcome::Draw;
    int heroLevel = 0;
    std::vector<bool> encounterKilled; ///< Parallel to `instanceIds`.
    std::vector<Id<WorldObjectInstanceBlueprint>> instanceIds;
    int heroHealthLeft = 0;
    std::vector<Id<EnemyEncounterBlueprint>> encounterIds;
    std::vector<int> encounterLevels;
    std::int64_t encounterSeed = 0;
    std::int64_t combatSeed = 0;
    std::int64_t lootSeed = 0;
    DateTime createdAt;
    bool isConsumed = false;
};

} // namespace tolvaris
