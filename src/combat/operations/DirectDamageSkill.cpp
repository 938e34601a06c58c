/*
 * Works out and deals the damage of one skill step, target by target. `Hit` takes the attack
 * details for the target, gets a base damage from power or weapon, and passes it through the
 * critical, defence and modifier steps. Avoiding and blocking then cut the result before it is
 * taken from health. The outcome keeps both the raw and the dealt number.
 */
#include "combat/operations/DirectDamageSkill.h"

#include "combat/CombatContext.h"
#include "combat/PerMille.h"
#include "combat/PowerValues.h"
#include "domain/stats/IStatsCalculator.h"

#include <fmt/format.h>

#include <algorithm>

namespace tolvaris {
namespace {

constexpr int maxDamageReduction = 990;
/// The weapon speed at which a power skill deals its listed damage; slower weapons hit harder.
constexpr std::int64_t referenceWeaponSpeed = 3000;

} // namespace

int DirectDamageSkill::GetDamageFromPower(const Stats& stats, int level, int skillDamage,
                                          const IStatsCalculator& statsCalculator) {
    // Widened to 64 bits before the 1000 is added, so neither the sum nor the product with
    // `skillDamage` can overflow. With a multiplier of 200, a skill damage of 50 and a speed of
    // 1500, 1200 * 50 * 1500 / 3000000 gives 30; fractions are dropped.
    const std::int64_t multiplier = std::int64_t{statsCalculator.GetPowerDamageMultiplier(stats, level)} + 1000;
    const std::int64_t product = WrapMul(multiplier * skillDamage, std::int64_t{stats.weaponBaseSpeed});
    return static_cast<int>(product / (1000 * referenceWeaponSpeed));
}

int DirectDamageSkill::GetDamageByAttack(const Stats& stats, int level, const CombatSkillLogicBlueprint& logic,
                                         int weaponDamage, const IStatsCalculator& statsCalculator) {
    const int hit = AddPerMille(weaponDamage, statsCalculator.GetWeaponDamageMultiplier(stats, level));
    return ScalePerMille(hit, PowerValue(logic, 0));
}

void DirectDamageSkill::Apply() {
    outcome.reserve(Targets().size());
    for (CombatUnit* target : Targets())
        outcome.push_back(Hit(*target));
}

AttackOutcome DirectDamageSkill::Hit(CombatUnit& target) {
    AttackOutcome hit{.sourceUnit = sourceUnit, .targetUnit = &target, .details = GetAttackDetailsForTarget(target)};
    const bool avoided = HasAny(hit.details, AttackDetails::Dodged | AttackDetails::Missed);

    // The damage is drawn for an avoided attack too.
    hit.rawDamage = GetRawDamage(RollBaseDamage(), target, HasAny(hit.details, AttackDetails::CriticalHit));
    hit.damage = avoided ? 0 : hit.rawDamage;
    if (HasAny(hit.details, AttackDetails::Blocked)) {
        // A hit of 30 against a block amount of 12 deals 18; against 30 or more it deals nothing
        // and counts as fully blocked.
        hit.damage = WrapSub(hit.damage, context->statsCalculator.GetBlockAmount(target.state.evaluatedStats));
        if (hit.damage < 1) {
            hit.damage = 0;
            hit.details |= AttackDetails::FullyBlocked;
        }
    }

    target.state.health = std::max(0, WrapSub(target.state.health, hit.damage));
    if (!target.IsAlive())
        hit.details |= AttackDetails::KilledTarget;

    // Only dodges and misses hold the push back; a fully blocked hit still gives it.
    const int knockback = sourceUnit->GetModifierStats().AdjustAttackKnockback(Logic().knockback);
    if (!avoided && knockback >= 1)
        hit.knockbackApplied = CombatContext::ApplyKnockback(target, knockback);
    return hit;
}

int DirectDamageSkill::RollBaseDamage() {
    const CombatSkillLogicBlueprint& logic = Logic();
    const Stats& stats = sourceUnit->state.evaluatedStats;
    const int level = sourceUnit->config->level;
    if (logic.scalingType != SkillScalingType::Power)
        return GetDamageByAttack(stats, level, logic, context->RollWeaponDamage(*sourceUnit), context->statsCalculator);
    // Two power values span a range to draw from: 40 and 60 call `Range(40, 61)`. A single value
    // is used as it is, without a random draw.
    int skillDamage = PowerValue(logic, 0);
    if (logic.power.size() > 1)
        skillDamage = context->random->Range(skillDamage, WrapAdd(logic.power[1], 1));
    return GetDamageFromPower(stats, level, skillDamage, context->statsCalculator);
}

int DirectDamageSkill::GetRawDamage(int baseDamage, const CombatUnit& target, bool critical) const {
    const IStatsCalculator& calculator = context->statsCalculator;
    int damage = baseDamage;
    if (critical) {
        damage = AddPerMille(damage,
                             calculator.GetCriticalDamage(sourceUnit->state.evaluatedStats, sourceUnit->config->level));
    }
    const int reduction = calculator.GetDamageReductionByDefense(target.state.evaluatedStats, target.config->level);
    // A reduction of 1200 is clamped to 990 and leaves a factor of 10 per mille; a negative one
    // counts as 0 and leaves 1000, so it cannot raise the damage.
    damage = ScalePerMille(damage, 1000 - std::clamp(reduction, 0, maxDamageReduction));
    return sourceUnit->GetModifierStats().AdjustDamage(target.GetModifierStats().AdjustDamageTaken(damage));
}

std::string DirectDamageSkill::ToString() const {
    std::vector<std::string> hits;
    for (const auto& hit : outcome)
        hits.push_back(fmt::format("{} - {} dmg", hit.targetUnit->config->name, hit.damage));
    return DescribeUse(hits);
}

} // namespace tolvaris
