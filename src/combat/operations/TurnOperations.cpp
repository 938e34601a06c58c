/*
 * Plays one combat turn as nested operations that work on the context's shared state. Initiative
 * is a countdown: AdvanceTime moves the living units on by the same number of steps, each at its
 * own rate, SelectUnit draws one that has reached zero, and PerformUnitTurn lets it act. Buffs are
 * then settled and stats evaluated again before the end is decided and the state is hashed, so
 * that order decides what the hash sees.
 */
#include "combat/operations/TurnOperations.h"

#include "combat/CombatContext.h"
#include "combat/operations/BuffOperations.h"
#include "combat/operations/PerformSkill.h"
#include "combat/operations/SelectSkill.h"
#include "core/Arithmetic.h"
#include "domain/stats/IStatsCalculator.h"

#include <fmt/format.h>

#include <algorithm>

namespace tolvaris {
namespace {

bool HasSurvivor(const CombatState& state, CombatTeam team) {
    return std::ranges::any_of(state.units,
                               [team](const CombatUnit& unit) { return unit.IsAlive() && unit.config->team == team; });
}

void DecideEnd(CombatState& state) {
    const bool teamOne = HasSurvivor(state, CombatTeam::TeamOne);
    const bool teamTwo = HasSurvivor(state, CombatTeam::TeamTwo);
    state.isDone = !teamOne || !teamTwo;
    // When both teams stand or both are gone, the winner stays as it was; in the second case the
    // combat is done all the same.
    if (teamOne != teamTwo)
        state.winner = teamOne ? CombatTeam::TeamOne : CombatTeam::TeamTwo;
}

int InitiativeRate(const CombatUnit& unit, const IStatsCalculator& calculator) {
    return unit.GetModifierStats().AdjustSpeedRate(
        calculator.GetInitiativePerTick(unit.state.evaluatedStats, unit.config->level));
}

/// The ceiling of the quotient for positive values; for others, whatever the server's formula gives.
int StepsUntilReady(int initiative, int rate) {
    // A remainder costs one more step: initiative 10 at rate 3 gives quotient 3, and as 9 is less
    // than 10 the result is 4.
    const int quotient = Divide(initiative, rate);
    return WrapMul(quotient, rate) < initiative ? WrapAdd(quotient, 1) : quotient;
}

} // namespace

void PerformTurn::Apply() {
    if (!context->state.isDone)
        Play();
    // Health is copied so that ToString still gives this turn's values after later turns have
    // changed the units. This happens even when the combat was already done.
    healthAfter.reserve(context->state.units.size());
    for (const auto& unit : context->state.units)
        healthAfter.push_back(unit.state.health);
}

void PerformTurn::Play() {
    CombatState& state = context->state;
    Perform<AdvanceTime>();
    Perform<Wait>();
    if (const std::int64_t unitId = Perform<SelectUnit>().selectedUnitId; unitId != 0)
        Perform<PerformUnitTurn>(unitId);
    for (auto& unit : state.units) {
        SettleBuffs(unit);
        unit.state.evaluatedStats = CombatUnit::GetEvaluatedStats(unit);
    }
    DecideEnd(state);
    state.turnHash.push_back(state.CalculateHash());
#ifndef NDEBUG
    state.turnHashInputs.push_back(state.HashInputs());
#endif
    ++state.totalTurns;
}

void PerformTurn::SettleBuffs(CombatUnit& unit) {
    for (const auto& buff : unit.buffs)
        if (!buff->state.isApplied)
            Perform<BuffOnApply>(buff);
    for (const auto& buff : unit.buffs)
        if (buff->state.isApplied && buff->HasRunOut())
            Perform<BuffOnExpire>(buff);
    // Erasing waits until both loops are over, since it would invalidate their iterators. A buff
    // that has run out without being applied goes here with no BuffOnExpire.
    std::erase_if(unit.buffs, [](const auto& buff) { return buff->HasRunOut(); });
}

std::string PerformTurn::ToString() const {
    std::vector<std::string> units;
    for (std::size_t i = 0; i < healthAfter.size(); ++i)
        units.push_back(fmt::format("{}({})", context->state.units[i].config->name, healthAfter[i]));
    return fmt::to_string(fmt::join(units, ", "));
}

void AdvanceTime::Apply() {
    auto& units = context->state.units;
    if (std::ranges::none_of(units, &CombatUnit::IsAlive)) {
        Perform<Unexpected>("AdvanceTime did not find any alive units");
        return;
    }

    std::vector<std::pair<CombatUnit*, int>> rates;
    rates.reserve(units.size());
    steps = noRateSteps;
    for (auto& unit : units) {
        if (!unit.IsAlive())
            continue;
        const int rate = InitiativeRate(unit, context->statsCalculator);
        rates.emplace_back(&unit, rate);
        // A rate of 0 is left out because Divide throws on it. Initiatives 10 and 4 at rates 3 and
        // 2 need 4 and 2 steps, so time moves by 2 and leaves 4 and 0.
        if (rate != 0)
            steps = std::min(steps, StepsUntilReady(unit.state.initiative, rate));
    }

    initiativeChanges.reserve(rates.size());
    for (const auto& [unit, rate] : rates) {
        int& initiative = unit->state.initiative;
        // Rounding up can overshoot, as 10 less 4 times 3 is -2, so the result is held at 0.
        initiative = steps == noRateSteps ? 0 : std::max(0, WrapSub(initiative, WrapMul(steps, rate)));
        initiativeChanges.push_back({unit, initiative});
    }
}

void SelectUnit::Apply() {
    std::vector<std::int64_t> ready;
    for (const auto& unit : context->state.units)
        if (unit.IsAlive() && unit.state.initiative <= 0)
            ready.push_back(unit.id);
    // With nobody ready the id stays 0 and no draw is taken from the random source.
    if (!ready.empty())
        selectedUnitId = context->random->FromList(ready);
}

void PerformUnitTurn::Apply() {
    const auto found = std::ranges::find(context->state.units, unitId, &CombatUnit::id);
    if (found == context->state.units.end())
        return;
    CombatUnit& unit = *found;

    bool skip = false;
    // The hook runs for every applied buff, even after an earlier one has asked for the skip.
    for (const auto& buff : unit.buffs)
        if (buff->state.isApplied)
            skip |= HasAny(Perform<BuffOnTurnBegin>(buff).logicReturn, BuffLogicOutput::TurnSkip);
    if (!unit.IsAlive())
        return;

    unit.state.evaluatedStats = CombatUnit::GetEvaluatedStats(unit);
    unit.state.ResetInitiative();

    // Stays null on a skipped turn. It then matches no skill in ReduceCooldowns, so all running
    // cooldowns count down.
    CombatSkill* usedSkill = nullptr;
    if (!skip) {
        usedSkill = Perform<SelectSkill>(unit).selectedSkill;
        Perform<PerformSkill>(unit, *usedSkill);
        ++unit.state.playedTurns;
    }
    Perform<ReduceCooldowns>(unit, usedSkill);
    Perform<Wait>();

    for (const auto& buff : unit.buffs)
        if (buff->state.isApplied)
            Perform<BuffOnTurnEnd>(buff);
    // Counts skipped turns too, unlike playedTurns. A unit killed by its turn-begin hooks has
    // returned before either goes up.
    ++unit.state.turn;
}

void ReduceCooldowns::Apply() {
    for (auto& skill : unit->skills) {
        // Compares addresses, so the pointer must lead into this unit's own skills; a copy of the
        // skill would be counted down.
        if (&skill == skillUsedThisTurn) {
            updatedSkills.push_back(&skill);
        } else if (skill.IsOnCooldown()) {
            --skill.state.cooldownTimer;
            updatedSkills.push_back(&skill);
        }
    }
}

} // namespace tolvaris
