/*
 * Adds, scales, compares and prints stats. Two lists of member pointers split the fields into
 * those that a power value scales and those that it leaves alone. `Add` walks both lists and
 * `MultiplyByPower` only the first. A new field belongs in exactly one list: in neither, `Add`
 * would leave it at 0, and in both, it would still be scaled.
 */
#include "domain/stats/Stats.h"

#include "core/Arithmetic.h"

#include <fmt/format.h>

#include <array>

namespace tolvaris {

namespace {

constexpr std::array scaledFields{&Stats::health,          &Stats::speed,           &Stats::attack,
                                  &Stats::defense,         &Stats::block,           &Stats::regeneration,
                                  &Stats::weaponMinDamage, &Stats::weaponMaxDamage, &Stats::power};
constexpr std::array unscaledFields{&Stats::blockChance,    &Stats::missChance,  &Stats::criticalChance,
                                    &Stats::criticalDamage, &Stats::dodgeChance, &Stats::weaponBaseSpeed};

} // namespace

Stats Stats::Add(const Stats& other) const {
    Stats sum;
    for (const auto field : scaledFields)
        sum.*field = WrapAdd(this->*field, other.*field);
    for (const auto field : unscaledFields)
        sum.*field = WrapAdd(this->*field, other.*field);
    return sum;
}

Stats Stats::MultiplyByPower(int factor, int denominator) const {
    // Starting from a copy carries the unscaled fields over unchanged.
    Stats scaled = *this;
    // The product wraps before the division, so a large stat can overflow even where the quotient
    // would fit. A denominator of 0 zeroes the scaled fields only.
    for (const auto field : scaledFields)
        scaled.*field = denominator == 0 ? 0 : Divide(WrapMul(this->*field, factor), denominator);
    return scaled;
}

bool Stats::Equals(const Stats& other) const {
    return health == other.health && speed == other.speed && attack == other.attack && defense == other.defense;
}

int Stats::GetHashCode() const {
    // Equal values cancel out under XOR: a weapon whose minimum and maximum damage match adds
    // nothing to the hash through them.
    return health ^ speed ^ attack ^ defense ^ block ^ missChance ^ criticalChance ^ criticalDamage ^ dodgeChance ^
           regeneration ^ weaponMinDamage ^ weaponMaxDamage ^ weaponBaseSpeed ^ power;
}

std::string Stats::ToString() const {
    // `blockChance` and `power` are not printed, so differing stats can give the same text.
    return fmt::format("h:{} s:{} a:{} d:{} w:{}-{} ws:{} b:{} m:{} cc:{} cd:{} dodge:{} r:{}", health, speed, attack,
                       defense, weaponMinDamage, weaponMaxDamage, weaponBaseSpeed, block, missChance, criticalChance,
                       criticalDamage, dodgeChance, regeneration);
}

} // namespace tolvaris
