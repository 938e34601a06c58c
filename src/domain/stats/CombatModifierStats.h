#pragma once

namespace tolvaris {

/// Per-mille modifiers of a mob, a buff or a unit. The results feed the turn hash, so every truncation is binding.
struct CombatModifierStats {
    int damageTaken = 0;
    int damage = 0;
    int blockChance = 0;
    int missChance = 0;
    int dodgeChance = 0;
    int criticalChance = 0;
    int speed = 0;
    int knockback = 0;
    /// Weakens the unit's own `damageTaken`, `missChance` and negative `speed`, and the knock-back it receives.
    int modifierResistance = 0;

    CombatModifierStats Add(const CombatModifierStats& modifier) const;

    int AdjustDamageTaken(int amount) const;
    int AdjustDamage(int amount) const;
    int AdjustBlockChance(int chance) const;
    int AdjustMissChance(int chance) const;
    int AdjustDodgeChance(int chance) const;
    int AdjustCriticalChance(int chance) const;
    int AdjustSpeedRate(int rate) const;
    /// For the knock-back that the unit receives.
    int AdjustKnockbackByResistance(int amount) const;
    /// For the knock-back that the unit deals.
    int AdjustAttackKnockback(int amount) const;
    int AdjustMultiplierByResistance(int modifier) const;

    bool operator==(const CombatModifierStats&) const = default;
};

} // namespace tolvaris
