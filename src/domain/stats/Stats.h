#pragma once

#include <string>

namespace tolvaris {

/// The stats of a hero, an item or a mob. The arithmetic wraps in 32 bits, as the server's does.
struct Stats {
    int health = 0;
    int speed = 0;
    int attack = 0;
    int defense = 0;
    /// The damage taken off a blocked hit.
    int block = 0;
    /// Per mille, like `missChance`; the other chances are ratings that `IStatsCalculator` converts.
    int blockChance = 0;
    int missChance = 0;
    int criticalChance = 0;
    int criticalDamage = 0;
    int dodgeChance = 0;
    int regeneration = 0;
    int weaponMinDamage = 0;
    int weaponMaxDamage = 0;
    /// Milliseconds per attack.
    int weaponBaseSpeed = 0;
    int power = 0;

    Stats Add(const Stats& other) const;
    /// Scales everything but the chances, the critical damage and the weapon speed.
    Stats MultiplyByPower(int factor, int denominator) const;

    /// The server's notion of equality: health, speed, attack and defense only. Use `==` to detect a change.
    bool Equals(const Stats& other) const;
    bool operator==(const Stats&) const = default;

    /// Part of the combat turn hash; leaves out `blockChance`, as the server does.
    int GetHashCode() const;
    std::string ToString() const;
};

} // namespace tolvaris
