#pragma once

#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/stats/Stats.h"

namespace tolvaris {

/// Derives a hero's stats, and turns stats into per-mille combat ratings and their display forms.
/// Ratings treat levels below 1 as 1 and above 20 as 20.
class IStatsCalculator {
public:
    virtual ~IStatsCalculator() = default;

    /// Base stats, equipment and set bonuses; a hero without a weapon gets the damage and speed of bare hands.
    virtual Stats CalculateHeroStats(HeroClass heroClass, int level, const EquippedItems& equippedItems) const = 0;

    virtual int GetBlockAmount(const Stats& stats) const = 0;
    virtual int GetBlockChance(const Stats& stats) const = 0;
    virtual int GetCriticalChance(const Stats& stats, int level) const = 0;
    virtual int GetCriticalDamage(const Stats& stats, int level) const = 0;
    virtual int GetDamageReductionByDefense(const Stats& stats, int level) const = 0;
    virtual int GetDodgeChance(const Stats& stats, int level) const = 0;
    /// How much of the 1,000,000 initiative between two turns passes in a tick; 0 without a weapon speed.
    virtual int GetInitiativePerTick(const Stats& stats, int level) const = 0;
    virtual int GetMissChance(const Stats& stats) const = 0;
    virtual int GetPowerDamageMultiplier(const Stats& stats, int level) const = 0;
    virtual int GetSpeedMultiplier(const Stats& stats, int level) const = 0;
    virtual int GetWeaponDamageMultiplier(const Stats& stats, int level) const = 0;

    virtual int GetDisplayBlockAmount(const Stats& stats) const = 0;
    virtual double GetDisplayBlockChancePercentage(const Stats& stats) const = 0;
    virtual double GetDisplayCriticalChancePercentage(const Stats& stats, int level) const = 0;
    virtual double GetDisplayCriticalDamagePercentage(const Stats& stats, int level) const = 0;
    virtual double GetDisplayDamageReductionByDefensePercentage(const Stats& stats, int level) const = 0;
    virtual double GetDisplayDodgeChancePercentage(const Stats& stats, int level) const = 0;
    virtual int GetDisplayFinalWeaponMaxDamage(const Stats& stats, int level) const = 0;
    virtual int GetDisplayFinalWeaponMinDamage(const Stats& stats, int level) const = 0;
    virtual double GetDisplayMissChancePercentage(const Stats& stats) const = 0;
    virtual double GetDisplayPowerDamageMultiplierPercentage(const Stats& stats, int level) const = 0;
    /// In whole percent.
    virtual double GetDisplaySpeedMultiplierPercentage(const Stats& stats, int level) const = 0;
    /// An estimate of strength from damage and toughness; 0 without a weapon speed.
    virtual double GetDisplayUnitStrength(const Stats& stats, int level) const = 0;
    virtual double GetDisplayWeaponDamageMultiplierPercentage(const Stats& stats, int level) const = 0;
    virtual double GetDisplayWeaponSecondsPerAttack(const Stats& stats, int level) const = 0;
};

} // namespace tolvaris
