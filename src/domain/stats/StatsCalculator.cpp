/*
 * Builds a hero's stats from the base record, the worn items and the set bonuses, then turns raw
 * stats into per-mille ratings by dividing them by a power curve value. The combat getters apply
 * the caps and floors. The display methods build on those getters, so the figures shown follow the
 * same limits. Nothing is cached: each call reads the curves again through the provider.
 */
#include "domain/stats/StatsCalculator.h"

#include "domain/blueprints/ProgressionBlueprints.h"
#include "domain/items/ItemEvaluator.h"
#include "domain/provider/IBlueprintProvider.h"

#include <algorithm>
#include <map>

namespace tolvaris {

namespace {

// A hero of level 25 is rated with the curve value of level 20. The base stats and set bonuses
// still use the real level.
constexpr int maxRatedLevel = 20;

// 125 per mille becomes 12.5.
double Percentage(int perMille) {
    return perMille / 10.0;
}

/// Two divisions, because one by 1000 rounds differently.
double Share(int perMille) {
    return Percentage(perMille) / 100.0;
}

// The multiplier is a change on top of 1000: 50 damage with 200 gives 50 * 1200 / 1000 = 60. The
// product wraps in 32 bits before the division.
int WithMultiplier(int damage, int multiplier) {
    return WrapMul(damage, WrapAdd(multiplier, 1000)) / 1000;
}

Stats SetBonus(const IBlueprintProvider& provider, const ItemSetBlueprint& set, int itemsWorn, int heroLevel) {
    Stats bonus;
    // Bonuses add up rather than replace each other: with thresholds of 2 and 4, four worn pieces
    // grant both. The `continue` lets the thresholds stand in any order.
    for (std::int64_t i = 0; i < std::ssize(set.bonusCount); ++i) {
        if (itemsWorn < At(set.bonusCount, i))
            continue;
        // Threshold and modifier are paired by index, so `bonusModifiers` must be at least as long
        // as `bonusCount`. The rules of `ItemSetBlueprint` report a difference in size.
        const auto modifier = provider.Get(At(set.bonusModifiers, i));
        bonus = bonus.Add(ItemEvaluator(provider).CalculateStats(heroLevel, modifier->stats, modifier->statsCurve,
                                                                 ItemSpecialProperty::None));
    }
    return bonus;
}

} // namespace

Stats StatsCalculator::CalculateHeroStats(HeroClass heroClass, int level, const EquippedItems& equippedItems) const {
    Stats stats = provider.GetBaseStats(heroClass, level)->stats;

    const ItemEvaluator evaluator(provider);
    std::map<BlueprintPtr<ItemSetBlueprint>, int> wornOfSet;
    for (const InventoryItemPtr& item : equippedItems.items) {
        const EvaluatedItem evaluated = evaluator.Evaluate(item);
        stats = stats.Add(evaluated.finalStats);
        if (evaluated.set)
            ++wornOfSet[evaluated.set];
    }
    // Set bonuses wait until every item has been counted, because a threshold depends on the final
    // number worn. The order of the sets does not matter, since wrapping addition gives the same
    // sum in any order.
    for (const auto& [set, worn] : wornOfSet)
        stats = stats.Add(SetBonus(provider, *set, worn, level));

    // This test must follow all additions, since any item or bonus may supply the weapon speed.
    // The bare-hand values replace the damage collected so far instead of adding to it.
    if (stats.weaponBaseSpeed == 0) {
        stats.weaponBaseSpeed = 5000;
        stats.weaponMinDamage = 1;
        stats.weaponMaxDamage = 2;
    }
    return stats;
}

int StatsCalculator::Rating(int stat, PowerCurveType curve, int level) const {
    // A curve value of 0 gives a rating of 0 instead of a division by zero. Otherwise a stat of 30
    // against a curve value of 1500 gives 30 * 10,000 / 1500 = 200 per mille, multiplied in 64
    // bits.
    const int powerValue = provider.GetPowerValue(curve, std::clamp(level, 1, maxRatedLevel));
    return powerValue == 0 ? 0 : static_cast<int>(std::int64_t{stat} * 10'000 / powerValue);
}

int StatsCalculator::GetBlockAmount(const Stats& stats) const {
    return stats.block;
}

int StatsCalculator::GetBlockChance(const Stats& stats) const {
    // Only the top is limited; a negative chance passes through.
    return std::min(stats.blockChance, 1000);
}

int StatsCalculator::GetCriticalChance(const Stats& stats, int level) const {
    return Rating(stats.criticalChance, PowerCurveType::Stats_Ratings, level);
}

int StatsCalculator::GetCriticalDamage(const Stats& stats, int level) const {
    // The 500 is added after the rating, so a hero without the stat still has 500, and a rating of
    // 120 gives 620.
    return WrapAdd(Rating(stats.criticalDamage, PowerCurveType::Stats_CritBonus, level), 500);
}

int StatsCalculator::GetDamageReductionByDefense(const Stats& stats, int level) const {
    return std::min(Rating(stats.defense, PowerCurveType::Stats_Defense, level), 900);
}

int StatsCalculator::GetDodgeChance(const Stats& stats, int level) const {
    // The cap also keeps the divisor in `GetDisplayUnitStrength` at about 0.1 or more, so it
    // cannot reach zero.
    return std::min(Rating(stats.dodgeChance, PowerCurveType::Stats_Ratings, level), 900);
}

int StatsCalculator::GetInitiativePerTick(const Stats& stats, int level) const {
    // Held in 64 bits because the multiplication by 1,000,000 below would overflow 32. With a
    // weapon speed of 2000 and no speed bonus, 1000 * 1,000,000 / 2,000,000 gives 500 a tick, thus
    // 2000 ticks between turns.
    const std::int64_t rate = WrapAdd(GetSpeedMultiplier(stats, level), 1000);
    const int interval = WrapMul(stats.weaponBaseSpeed, 1000);
    return interval == 0 ? 0 : static_cast<int>(rate * 1'000'000 / interval);
}

int StatsCalculator::GetMissChance(const Stats& stats) const {
    return std::min(stats.missChance, 1000);
}

int StatsCalculator::GetPowerDamageMultiplier(const Stats& stats, int level) const {
    return Rating(stats.power, PowerCurveType::Stats_Power, level);
}

int StatsCalculator::GetSpeedMultiplier(const Stats& stats, int level) const {
    // The floor leaves a divisor of at least 100 in `GetDisplayWeaponSecondsPerAttack`; without it
    // a rating of -1000 would divide by zero.
    return std::max(Rating(stats.speed, PowerCurveType::Stats_Ratings, level), -900);
}

int StatsCalculator::GetWeaponDamageMultiplier(const Stats& stats, int level) const {
    return Rating(stats.attack, PowerCurveType::Stats_Attack, level);
}

int StatsCalculator::GetDisplayBlockAmount(const Stats& stats) const {
    return GetBlockAmount(stats);
}

double StatsCalculator::GetDisplayBlockChancePercentage(const Stats& stats) const {
    return Percentage(GetBlockChance(stats));
}

double StatsCalculator::GetDisplayCriticalChancePercentage(const Stats& stats, int level) const {
    return Percentage(GetCriticalChance(stats, level));
}

double StatsCalculator::GetDisplayCriticalDamagePercentage(const Stats& stats, int level) const {
    return Percentage(GetCriticalDamage(stats, level));
}

double StatsCalculator::GetDisplayDamageReductionByDefensePercentage(const Stats& stats, int level) const {
    return Percentage(GetDamageReductionByDefense(stats, level));
}

double StatsCalculator::GetDisplayDodgeChancePercentage(const Stats& stats, int level) const {
    return Percentage(GetDodgeChance(stats, level));
}

int StatsCalculator::GetDisplayFinalWeaponMaxDamage(const Stats& stats, int level) const {
    return WithMultiplier(stats.weaponMaxDamage, GetWeaponDamageMultiplier(stats, level));
}

int StatsCalculator::GetDisplayFinalWeaponMinDamage(const Stats& stats, int level) const {
    return WithMultiplier(stats.weaponMinDamage, GetWeaponDamageMultiplier(stats, level));
}

double StatsCalculator::GetDisplayMissChancePercentage(const Stats& stats) const {
    return Percentage(GetMissChance(stats));
}

double StatsCalculator::GetDisplayPowerDamageMultiplierPercentage(const Stats& stats, int level) const {
    return Percentage(GetPowerDamageMultiplier(stats, level));
}

double StatsCalculator::GetDisplaySpeedMultiplierPercentage(const Stats& stats, int level) const {
    // The integer division drops the tenths toward zero: 157 shows as 15, and -157 as -15.
    const int wholePercent = GetSpeedMultiplier(stats, level) / 10;
    return wholePercent;
}

double StatsCalculator::GetDisplayUnitStrength(const Stats& stats, int level) const {
    // Without a weapon speed the seconds per attack are 0, and the division below would fail to
    // give a finite number.
    if (stats.weaponBaseSpeed == 0)
        return 0;
    // The sum of minimum and maximum over twice the seconds is the average damage per second. With
    // 10 to 20 damage, 2 seconds and 100 health, and no other stats, the result is 30 / 4 * 100 /
    // 10 = 75.
    const double damageSum =
        WrapAdd(GetDisplayFinalWeaponMinDamage(stats, level), GetDisplayFinalWeaponMaxDamage(stats, level));
    const double seconds = GetDisplayWeaponSecondsPerAttack(stats, level);
    const double armour = Share(GetDamageReductionByDefense(stats, level)) + 1;
    const double criticals = Share(GetCriticalDamage(stats, level)) * Share(GetCriticalChance(stats, level)) + 1;
    // A dodge chance of 500 doubles the strength, as half the hits are expected to miss.
    const double evasion = 1 / (1 - Share(GetDodgeChance(stats, level)));
    return damageSum / (seconds + seconds) * stats.health * armour * criticals * evasion / 10;
}

double StatsCalculator::GetDisplayWeaponDamageMultiplierPercentage(const Stats& stats, int level) const {
    return Percentage(GetWeaponDamageMultiplier(stats, level));
}

double StatsCalculator::GetDisplayWeaponSecondsPerAttack(const Stats& stats, int level) const {
    // Milliseconds over a per-mille rate give seconds: 2000 / 1000 is 2, and a speed multiplier of
    // 250 shortens it to 2000 / 1250 = 1.6.
    return stats.weaponBaseSpeed / (GetSpeedMultiplier(stats, level) + 1000.0);
}

} // namespace tolvaris
