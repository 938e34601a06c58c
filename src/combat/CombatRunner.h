#pragma once

#include "combat/CombatEngine.h"
#include "combat/DeferredCombatOutcome.h"

#include <cstdint>
#include <optional>
#include <vector>

/// Plays whole fights without playback and reads their ends, as the side that fights first does.
namespace tolvaris::CombatRunner {

/// Plays turns until `IsFightOver`; a fight without a winner then is a draw. An error of a turn is logged and passed
/// on.
CombatEngine PerformFight(const CombatSetup& combatSetup, const IStatsCalculator& statsCalculator);

/// Fails when `TeamOne` has no unit in slot 0.
DeferredCombatOutcome CreateDeferredCombatOutcome(const CombatEngine& combatEngine, DateTime now,
                                                  const std::vector<int>& levels, std::int64_t lootSeed,
                                                  std::int64_t instanceSeed,
                                                  const CombatSetup::EncounterIds& encounterIds,
                                                  const CombatSetup::InstanceIds& instanceIds,
                                                  const HeroPublicProfile& profile);

/// Plays the fight, hands its engine back through `combatEngine` and returns its record.
DeferredCombatOutcome FightEncounterSolo(DateTime now, const std::vector<int>& levels, std::int64_t lootSeed,
                                         std::int64_t instanceSeed, const CombatSetup::EncounterIds& encounterIds,
                                         const CombatSetup::InstanceIds& instanceIds, const HeroPublicProfile& profile,
                                         const CombatSetup& combatSetup, const IStatsCalculator& statsCalculator,
                                         std::optional<CombatEngine>& combatEngine);

CombatOutcome ToOutcome(CombatTeam winner, CombatTeam myTeam);

/// An instance counts as killed when its first mob died, even if others live. Fails for an instance without mobs.
std::vector<bool> GetEncounterKilled(const CombatEngine& combatEngine, const CombatSetup::InstanceIds& instanceIds);

/// Lists an instance once per dead mob.
CombatSetup::InstanceIds GetInstancesKilled(const CombatEngine& combatEngine);

} // namespace tolvaris::CombatRunner
