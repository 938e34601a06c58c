#pragma once

#include "sandbox/Realm.h"

namespace tolvaris::sandbox {

/// Fights at once and takes energy and health; the rewards wait for `ConsumeCombatOutcome`.
FightEncounterResponseDto FightEncounter(Realm& realm, HeroRecord& hero,
                                         const std::vector<Id<WorldObjectInstanceBlueprint>>& instanceIds,
                                         const std::vector<std::int64_t>& group);

std::vector<std::int64_t> GetDeferredCombatOutcomes(const Realm& realm, const HeroRecord& hero);

/// Pays out a fight of one of the user's heroes, once.
CombatRewardDto ConsumeCombatOutcome(Realm& realm, std::int64_t userId, std::int64_t outcomeId);

/// Fights a group's encounter and pays out every member at once.
GroupFightOutcomeDto FightAsGroup(Realm& realm, const GroupFight& group);

} // namespace tolvaris::sandbox
