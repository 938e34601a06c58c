/*
 * Plays a fight turn by turn until it is over and then reads its result out of the context: the
 * winner, the hero's health and the mobs that died. The readers take the state as it stands, so
 * they give a final result only once the fight has ended. Heroes are found by team and slot, mobs
 * by the world object instance in their config.
 */
#include "combat/CombatRunner.h"

#include "combat/FightLength.h"
#include "core/Errors.h"
#include "core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace tolvaris::CombatRunner {
namespace {

// The slot alone is not enough, because mobs are numbered from 0 on their own team too.
const CombatUnit& FirstHero(const CombatState& state) {
    const auto hero = std::ranges::find_if(state.units, [](const CombatUnit& unit) {
        return unit.config->team == CombatTeam::TeamOne && unit.config->slot == 0;
    });
    if (hero == state.units.end())
        throw InvalidOperationError("The fight has no hero in slot 0");
    return *hero;
}

} // namespace

CombatEngine PerformFight(const CombatSetup& combatSetup, const IStatsCalculator& statsCalculator) {
    CombatEngine engine(combatSetup, nullptr, statsCalculator);
    const CombatState& state = engine.context->state;
    try {
        while (!IsFightOver(state))
            engine.PerformNextTurn();
    } catch (const std::exception& error) {
        Log::Error("[Combat] Turn {} of the fight with seed {} failed: {}", state.totalTurns + 1, combatSetup.seed,
                   error.what());
        // Rethrows the same exception object, so a caller can still tell a `CombatDataError` from
        // other errors.
        throw;
    }
    return engine;
}

DeferredCombatOutcome CreateDeferredCombatOutcome(const CombatEngine& combatEngine, DateTime now,
                                                  const std::vector<int>& levels, std::int64_t lootSeed,
                                                  std::int64_t instanceSeed,
                                                  const CombatSetup::EncounterIds& encounterIds,
                                                  const CombatSetup::InstanceIds& instanceIds,
                                                  const HeroPublicProfile& profile) {
    // The combat seed is read from the context, while the loot and instance seeds are the caller's
    // and are only passed on. The outcome is seen from `TeamOne`, the side on which the setup puts
    // heroes.
    const CombatContext& context = *combatEngine.context;
    return {
        .heroId = profile.heroId,
        .outcome = ToOutcome(context.state.winner, CombatTeam::TeamOne),
        .heroLevel = profile.level,
        .encounterKilled = GetEncounterKilled(combatEngine, instanceIds),
        .instanceIds = instanceIds,
        .heroHealthLeft = FirstHero(context.state).state.health,
        .encounterIds = encounterIds,
        .encounterLevels = levels,
        .encounterSeed = instanceSeed,
        .combatSeed = context.combatSeed,
        .lootSeed = lootSeed,
        .createdAt = now,
    };
}

DeferredCombatOutcome FightEncounterSolo(DateTime now, const std::vector<int>& levels, std::int64_t lootSeed,
                                         std::int64_t instanceSeed, const CombatSetup::EncounterIds& encounterIds,
                                         const CombatSetup::InstanceIds& instanceIds, const HeroPublicProfile& profile,
                                         const CombatSetup& combatSetup, const IStatsCalculator& statsCalculator,
                                         std::optional<CombatEngine>& combatEngine) {
    // When the fight throws, `combatEngine` keeps its former value. When only the record fails,
    // the caller already has the finished engine.
    combatEngine = PerformFight(combatSetup, statsCalculator);
    return CreateDeferredCombatOutcome(*combatEngine, now, levels, lootSeed, instanceSeed, encounterIds, instanceIds,
                                       profile);
}

CombatOutcome ToOutcome(CombatTeam winner, CombatTeam myTeam) {
    // Tested before the comparison, since a fight without a winner would otherwise count as lost
    // for both teams.
    if (winner == CombatTeam::None)
        return CombatOutcome::Draw;
    return winner == myTeam ? CombatOutcome::Win : CombatOutcome::Lose;
}

// The flags run parallel to `instanceIds`: for ids 7 and 9, where only the first mob of 9 is dead,
// the result is false, true.
std::vector<bool> GetEncounterKilled(const CombatEngine& combatEngine, const CombatSetup::InstanceIds& instanceIds) {
    const auto& units = combatEngine.context->state.units;
    std::vector<bool> killed;
    for (const auto id : instanceIds) {
        const auto first = std::ranges::find_if(
            units, [id](const CombatUnit& unit) { return unit.config->worldObjectInstanceId == id; });
        if (first == units.end())
            throw InvalidOperationError(fmt::format("World object {} has no unit in this fight", id.value));
        killed.push_back(first->state.health == 0);
    }
    return killed;
}

CombatSetup::InstanceIds GetInstancesKilled(const CombatEngine& combatEngine) {
    CombatSetup::InstanceIds killed;
    // Walks the units and not a list of ids, so every mob counts here: an instance with two dead
    // mobs out of three is listed twice. The test for 0 leaves out units without a world object,
    // such as heroes, for whom the factories set no instance.
    for (const auto& unit : combatEngine.context->state.units)
        if (unit.config->worldObjectInstanceId.value != 0 && unit.state.health == 0)
            killed.push_back(unit.config->worldObjectInstanceId);
    return killed;
}

} // namespace tolvaris::CombatRunner
