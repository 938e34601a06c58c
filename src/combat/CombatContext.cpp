/*
 * Sets up the units of one fight and provides what the combat steps share: random rolls, buff
 * blueprints, buff logic and knockback. The rolls take a chance from the stats calculator, scale
 * it by the skill's coefficient and let the unit's modifiers adjust it. They draw from one
 * generator seeded by the setup, so a change to the number or order of draws can change the rest
 * of a fight with the same seed.
 */
#include "combat/CombatContext.h"

#include "combat/CombatSetup.h"
#include "combat/PerMille.h"
#include "combat/buffs/CombatBuffLogicBase.h"
#include "combat/operations/TurnOperations.h"
#include "domain/stats/IStatsCalculator.h"

#include <algorithm>

namespace tolvaris {

CombatContext::CombatContext(const CombatSetup& setup, ICombatObserver* observer,
                             const IStatsCalculator& statsCalculator)
    : random(std::make_unique<CombatRandom>(setup.seed)), observer(observer), statsCalculator(statsCalculator),
      buffBlueprints(setup.buffBlueprints), combatSeed(setup.seed) {
    state.units.reserve(setup.units.size());
    // The size is read before the unit is added, so units are numbered from 1 in the order of the
    // setup.
    for (const auto& config : setup.units)
        state.units.push_back(CombatUnit::CreateFromConfig(std::ssize(state.units) + 1, config));
}

CombatContext::~CombatContext() = default;

std::vector<OperationDiagnostics> CombatContext::Diagnostics() const {
    std::vector<OperationDiagnostics> diagnostics;
    // Without turns the list stays empty; with three turns it has four entries, the start first.
    if (!turns.empty())
        diagnostics.push_back(OperationDiagnostics::OfStart(state));
    for (const auto& turn : turns)
        diagnostics.push_back(OperationDiagnostics::Of(*turn));
    return diagnostics;
}

// `chance` is in per mille: 250 succeeds on the draws 0 to 249. A draw is made even for a chance
// of 0 or 1000, so the generator moves on regardless.
bool CombatContext::Roll(int chance) {
    return random->Range(0, 1000) < chance;
}

// The modifiers work on the chance that the coefficient has already scaled, and the other three
// rolls keep this order. In an attack, miss and critical read the attacker's stats, dodge and
// block the target's.
bool CombatContext::RollMiss(const CombatUnit& sourceUnit, int coefficient) {
    const auto chance = statsCalculator.GetMissChance(sourceUnit.state.evaluatedStats);
    return Roll(sourceUnit.GetModifierStats().AdjustMissChance(ScalePerMille(chance, coefficient)));
}

bool CombatContext::RollCritical(const CombatUnit& sourceUnit, int coefficient) {
    const auto chance = statsCalculator.GetCriticalChance(sourceUnit.state.evaluatedStats, sourceUnit.config->level);
    return Roll(sourceUnit.GetModifierStats().AdjustCriticalChance(ScalePerMille(chance, coefficient)));
}

bool CombatContext::RollDodge(const CombatUnit& targetUnit, int coefficient) {
    const auto chance = statsCalculator.GetDodgeChance(targetUnit.state.evaluatedStats, targetUnit.config->level);
    return Roll(targetUnit.GetModifierStats().AdjustDodgeChance(ScalePerMille(chance, coefficient)));
}

bool CombatContext::RollBlock(const CombatUnit& unit, int coefficient) {
    const auto chance = statsCalculator.GetBlockChance(unit.state.evaluatedStats);
    return Roll(unit.GetModifierStats().AdjustBlockChance(ScalePerMille(chance, coefficient)));
}

AttackDetails CombatContext::RollAttackDetails(const CombatUnit& sourceUnit, const CombatUnit& targetUnit,
                                               const CombatSkillLogicBlueprint& logic) {
    const bool enemies = sourceUnit.IsEnemyOf(targetUnit);
    // An enemy costs four draws even after a miss, and an ally one, for the critical hit. Skipping
    // draws whose result no longer matters would shift the later rolls.
    const bool missed = enemies && RollMiss(sourceUnit, logic.missCoefficient);
    const bool critical = RollCritical(sourceUnit, logic.critCoefficient);
    const bool dodged = enemies && RollDodge(targetUnit, logic.dodgeCoefficient);
    const bool blocked = enemies && RollBlock(targetUnit, logic.blockCoefficient);

    // A critical hit can go with one of the others: critical and missed give 1 | 4 = 5. Of those
    // others the first that holds wins, so an attack both missed and blocked counts as missed.
    auto details = critical ? AttackDetails::CriticalHit : AttackDetails::None;
    if (missed)
        details |= AttackDetails::Missed;
    else if (dodged)
        details |= AttackDetails::Dodged;
    else if (blocked)
        details |= AttackDetails::Blocked;
    return details;
}

std::vector<TargetAttackDetails> CombatContext::RollAttackDetailsList(const CombatUnit& sourceUnit,
                                                                      const std::vector<CombatUnit*>& targetUnits,
                                                                      const CombatSkillLogicBlueprint& logic) {
    std::vector<TargetAttackDetails> rolls;
    rolls.reserve(targetUnits.size());
    for (const CombatUnit* target : targetUnits)
        rolls.push_back({target, RollAttackDetails(sourceUnit, *target, logic)});
    return rolls;
}

int CombatContext::RollWeaponDamage(const CombatUnit& sourceUnit) {
    const Stats& stats = sourceUnit.state.evaluatedStats;
    // The upper bound is exclusive, hence the 1: a weapon of 3 to 5 asks for Range(3, 6).
    return random->Range(stats.weaponMinDamage, WrapAdd(stats.weaponMaxDamage, 1));
}

// Null when no blueprint has the id, so callers have to check.
BlueprintPtr<CombatBuffBlueprint> CombatContext::GetCombatBuffBlueprint(std::int64_t buffId) const {
    const auto found = std::ranges::find(buffBlueprints, buffId, [](const auto& buff) { return buff->id.value; });
    return found == buffBlueprints.end() ? nullptr : *found;
}

// Creates the logic at the first request for its type and gives the same object afterwards, so
// units with this type of buff share it.
CombatBuffLogicBase& CombatContext::GetBuffLogic(BuffLogicType type) {
    auto& logic = buffLogics[type];
    if (!logic)
        logic = CombatBuffLogicBase::Create(type);
    return *logic;
}

int CombatContext::ApplyKnockback(CombatUnit& targetUnit, int knockback) {
    int& initiative = targetUnit.state.initiative;
    const int push = targetUnit.GetModifierStats().AdjustKnockbackByResistance(knockback) * 1000;
    // A positive push is cut to what is missing to full initiative: 5000 with 2000 missing adds
    // 2000, and that is also what the caller gets back.
    const int delta =
        push >= 1 ? std::min(push, WrapSub(CombatUnitState::fullInitiative, initiative)) : std::max(initiative, -push);
    initiative = WrapAdd(initiative, delta);
    return delta;
}

} // namespace tolvaris
