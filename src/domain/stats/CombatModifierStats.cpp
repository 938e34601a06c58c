/*
 * Sums per-mille modifiers and applies them to combat amounts and chances. Damage and speed are
 * multiplied through `ChangeBy`, where a change of 0 is the neutral factor 1000, while chances are
 * shifted by addition and then held to 0 to 1000. `Add` does not clamp, so a sum may leave the
 * useful range; limits apply only when a value is used.
 */
#include "domain/stats/CombatModifierStats.h"

#include "core/Arithmetic.h"

#include <algorithm>

namespace tolvaris {

namespace {

/// Multiplies and divides in 64 bits and keeps the low 32.
int PerMille(int share, int value) {
    // Division truncates toward zero: 333 per mille of 10 gives 3, and -333 gives -3.
    return static_cast<int>(std::int64_t{share} * value / 1000);
}

// A change of -250 on 80 gives 750 * 80 / 1000 = 60.
int ChangeBy(int change, int value) {
    return PerMille(WrapAdd(change, 1000), value);
}

int AddToChance(int chance, int change) {
    return std::clamp(WrapAdd(chance, change), 0, 1000);
}

} // namespace

CombatModifierStats CombatModifierStats::Add(const CombatModifierStats& modifier) const {
    return {
        .damageTaken = WrapAdd(damageTaken, modifier.damageTaken),
        .damage = WrapAdd(damage, modifier.damage),
        .blockChance = WrapAdd(blockChance, modifier.blockChance),
        .missChance = WrapAdd(missChance, modifier.missChance),
        .dodgeChance = WrapAdd(dodgeChance, modifier.dodgeChance),
        .criticalChance = WrapAdd(criticalChance, modifier.criticalChance),
        .speed = WrapAdd(speed, modifier.speed),
        .knockback = WrapAdd(knockback, modifier.knockback),
        .modifierResistance = WrapAdd(modifierResistance, modifier.modifierResistance),
    };
}

int CombatModifierStats::AdjustDamageTaken(int amount) const {
    // The floor comes before the resistance: -1500 with a resistance of 500 becomes -1000, then
    // -500. The other order would give -750.
    return ChangeBy(AdjustMultiplierByResistance(std::max(-1000, damageTaken)), amount);
}

int CombatModifierStats::AdjustDamage(int amount) const {
    return ChangeBy(std::max(-1000, damage), amount);
}

int CombatModifierStats::AdjustBlockChance(int chance) const {
    return AddToChance(chance, blockChance);
}

int CombatModifierStats::AdjustMissChance(int chance) const {
    // Resistance weakens either sign here: a `missChance` of 200 with a resistance of 250 adds
    // 150.
    return AddToChance(chance, AdjustMultiplierByResistance(missChance));
}

int CombatModifierStats::AdjustDodgeChance(int chance) const {
    return AddToChance(chance, dodgeChance);
}

int CombatModifierStats::AdjustCriticalChance(int chance) const {
    return AddToChance(chance, criticalChance);
}

int CombatModifierStats::AdjustSpeedRate(int rate) const {
    // Only a slowdown is weakened by resistance; a speed bonus counts in full.
    return ChangeBy(speed < 0 ? AdjustMultiplierByResistance(std::max(-1000, speed)) : speed, rate);
}

int CombatModifierStats::AdjustKnockbackByResistance(int amount) const {
    return std::clamp(amount > 0 ? AdjustMultiplierByResistance(amount) : amount, -1000, 1000);
}

int CombatModifierStats::AdjustAttackKnockback(int amount) const {
    return std::clamp(WrapAdd(amount, knockback), -1000, 1000);
}

int CombatModifierStats::AdjustMultiplierByResistance(int modifier) const {
    // The clamp means that a resistance above 1000 leaves 0 and a negative one cannot enlarge the
    // modifier.
    return PerMille(std::clamp(WrapSub(1000, modifierResistance), 0, 1000), modifier);
}

} // namespace tolvaris
