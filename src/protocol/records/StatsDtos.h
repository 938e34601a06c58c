#pragma once

#include <cstdint>

namespace tolvaris {

/// The stats of a game-data record. `blockChance` stands elsewhere than in `Stats`.
struct StatsDto {
    std::int32_t health = 0;
    std::int32_t speed = 0;
    std::int32_t attack = 0;
    std::int32_t defense = 0;
    std::int32_t block = 0;
    std::int32_t missChance = 0;
    std::int32_t criticalChance = 0;
    std::int32_t criticalDamage = 0;
    std::int32_t dodgeChance = 0;
    std::int32_t regeneration = 0;
    std::int32_t weaponMinDamage = 0;
    std::int32_t weaponMaxDamage = 0;
    std::int32_t weaponBaseSpeed = 0;
    std::int32_t blockChance = 0;
    std::int32_t power = 0;
};

/// Per-mille combat modifiers of a mob or a buff.
struct CombatModifierStatsDto {
    std::int32_t damageTaken = 0;
    std::int32_t damage = 0;
    std::int32_t blockChance = 0;
    std::int32_t missChance = 0;
    std::int32_t dodgeChance = 0;
    std::int32_t criticalChance = 0;
    std::int32_t speed = 0;
    std::int32_t knockback = 0;
    std::int32_t modifierResistance = 0;
};

} // namespace tolvaris
