/*
 * Answers every stat query from its arguments and the blueprint provider alone, with no state of
 * its own that changes between calls. Getters that take a level reach a power curve through
 * `Rating`, directly or by way of another getter. Those without a level read values that need no
 * conversion. Display methods reuse the combat getters, so a change to a combat formula also
 * changes what is shown.
 */
#pragma once

#include "domain/stats/IStatsCalculator.h"

namespace tolvaris {

/// The stat formulas shared with the server; every width, truncation and clamp is binding.
class StatsCalculator final : public IStatsCalculator {
public:
    // Keeps a reference, so the provider must outlive the calculator.
    explicit StatsCalculator(const IBlueprintProvider& blueprintProvider) : provider(blueprintProvider) {}

    // Set bonuses are evaluated at the hero's level, not at the level of the worn items.
    Stats CalculateHeroStats(HeroClass heroClass, int level, const EquippedItems& equippedItems) const override;
    int GetBlockAmount(const Stats& stats) const override;
    int GetBlockChance(const Stats& stats) const override;
    int GetCriticalChance(const Stats& stats, int level) const override;
    // Includes a fixed 500 on top of the rating.
    int GetCriticalDamage(const Stats& stats, int level) const override;
    int GetDamageReductionByDefense(const Stats& stats, int level) const override;
    int GetDodgeChance(const Stats& stats, int level) const override;
    int GetInitiativePerTick(const Stats& stats, int level) const override;
    int GetMissChance(const Stats& stats) const override;
    int GetPowerDamageMultiplier(const Stats& stats, int level) const override;
    // A change against normal speed: 0 is normal, and users add 1000 to get the rate.
    int GetSpeedMultiplier(const Stats& stats, int level) const override;
    int GetWeaponDamageMultiplier(const Stats& stats, int level) const override;
    int GetDisplayBlockAmount(const Stats& stats) const override;
    double GetDisplayBlockChancePercentage(const Stats& stats) const override;
    double GetDisplayCriticalChancePercentage(const Stats& stats, int level) const override;
    double GetDisplayCriticalDamagePercentage(const Stats& stats, int level) const override;
    double GetDisplayDamageReductionByDefensePercentage(const Stats& stats, int level) const override;
    double GetDisplayDodgeChancePercentage(const Stats& stats, int level) const override;
    int GetDisplayFinalWeaponMaxDamage(const Stats& stats, int level) const override;
    int GetDisplayFinalWeaponMinDamage(const Stats& stats, int level) const override;
    double GetDisplayMissChancePercentage(const Stats& stats) const override;
    double GetDisplayPowerDamageMultiplierPercentage(const Stats& stats, int level) const override;
    double GetDisplaySpeedMultiplierPercentage(const Stats& stats, int level) const override;
    double GetDisplayUnitStrength(const Stats& stats, int level) const override;
    double GetDisplayWeaponDamageMultiplierPercentage(const Stats& stats, int level) const override;
    double GetDisplayWeaponSecondsPerAttack(const Stats& stats, int level) const override;

private:
    // Gives `stat` * 10,000 / curve value, truncated toward zero, and applies no cap; each getter
    // adds its own limits.
    int Rating(int stat, PowerCurveType curve, int level) const;

    const IBlueprintProvider& provider;
};

} // namespace tolvaris
