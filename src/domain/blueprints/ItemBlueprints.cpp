/*
 * Decides from an item's special property whether it takes both hands and which hero classes may
 * wear it, using fixed tables.
 */
#include "domain/blueprints/ItemBlueprints.h"

#include <algorithm>
#include <array>
#include <span>

namespace tolvaris {

namespace {

using enum ItemSpecialProperty;

constexpr std::array twoHanded{TwoHandedSword, TwoHandedClub, TwoHandedAxe, TwoHandedStaff};
// The class tables list what is forbidden, so a kind missing from a table is allowed to that
// class. A new kind is open to both until it is added here.
constexpr std::array barredToWarriors{TwoHandedStaff, OneHandedDagger, OffhandRelic, LightArmor};
constexpr std::array barredToMages{TwoHandedSword, TwoHandedClub, OneHandedClub, OneHandedAxe,
                                   TwoHandedAxe,   OffhandShield, HeavyArmor};

// Taking a span lets tables of different lengths share one lookup.
bool Contains(std::span<const ItemSpecialProperty> kinds, ItemSpecialProperty kind) {
    return std::ranges::find(kinds, kind) != kinds.end();
}

} // namespace

bool ItemBlueprint::IsTwoHanded() const {
    return Contains(twoHanded, specialProperty);
}

bool ItemBlueprint::CanBeEquippedByHeroClass(HeroClass heroClass) const {
    switch (heroClass) {
    case HeroClass::Warrior: return !Contains(barredToWarriors, specialProperty);
    case HeroClass::Mage: return !Contains(barredToMages, specialProperty);
    // A class without a table may wear everything.
    default: return true;
    }
}

} // namespace tolvaris
