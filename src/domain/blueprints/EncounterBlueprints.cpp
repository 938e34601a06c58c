/*
 * Prices a group of encounters by its dearest member instead of the sum, so costs of 5, 8 and 3
 * give 8.
 */
#include "domain/blueprints/EncounterBlueprints.h"

#include <algorithm>

namespace tolvaris {

int EnemyEncounterBlueprint::GetEnergyCost(const BlueprintList<EnemyEncounterBlueprint>& encounters) {
    // The projection reaches through each shared pointer, so no entry may be null. An empty list
    // yields `end()`, which must be ruled out before dereferencing.
    const auto dearest = std::ranges::max_element(encounters, {}, &EnemyEncounterBlueprint::energyCost);
    return dearest == encounters.end() ? 0 : (*dearest)->energyCost;
}

} // namespace tolvaris
