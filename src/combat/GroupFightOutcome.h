#pragma once

#include "combat/CombatHeroUnitSetup.h"
#include "core/DateTime.h"
#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/player/Wallet.h"
#include "domain/rewards/CombatReward.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvaris {

/// The server's record of a finished group fight, from which every member replays it and takes its rewards.
struct GroupFightOutcome {
    Id<WorldObjectInstanceBlueprint> instanceId;
    Id<EnemyEncounterBlueprint> encounterId;
    std::vector<std::int64_t> heroes;
    CombatOutcome outcome = CombatOutcome::Draw;
    int encounterLevel = 0;
    std::int64_t encounterSeed = 0;
    std::int64_t combatSeed = 0;
    std::int64_t lootSeed = 0;
    DateTime createdAt;
    std::vector<CombatReward> rewards; ///< Parallel to `heroes`.
    std::string environment;
    std::vector<int> turnHash;
    std::vector<WalletCurrencyState> updatedEnergy;
    std::vector<CombatHeroUnitSetup> heroUnitSetups; ///< The heroes as they entered the fight, in unit order.
};

} // namespace tolvaris
