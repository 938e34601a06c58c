#pragma once

#include "domain/Forward.h"
#include "domain/items/InventoryItem.h"
#include "domain/player/PlayerRecords.h"

#include <cstdint>
#include <vector>

namespace tolvaris {

/// What a hero brings into a fight.
struct CombatHeroUnitSetup {
    HeroPublicProfile profile;
    int healthCurrency = 0; ///< Health at the start, per mille of the maximum.
    InventoryItemList equippedItems;
    std::vector<Id<CombatSkillBlueprint>> skills; ///< The active skills in wheel order.
};

} // namespace tolvaris
