#include "domain/items/Equipping.h"

#include "domain/blueprints/ItemBlueprints.h"
#include "domain/items/InventoryItem.h"

#include <gtest/gtest.h>

namespace tolvaris {
namespace {

using enum ItemSpecialProperty;
using Slot = ItemSlot;

ItemBlueprint Item(ItemSlot slot, ItemSpecialProperty kind = ItemSpecialProperty::None) {
    ItemBlueprint item;
    item.slot = slot;
    item.specialProperty = kind;
    return item;
}

TEST(Equipping, PuttingOnTakesOffWhatIsInItsWay) {
    struct Case {
        ItemBlueprint putOn;
        ItemBlueprint worn;
        bool takesOff;
    };
    const Case cases[] = {
        {Item(Slot::Head), Item(Slot::Head), true},
        {Item(Slot::Head), Item(Slot::Body), false},
        {Item(Slot::Weapon, TwoHandedSword), Item(Slot::Offhand, OffhandShield), true},
        {Item(Slot::Offhand, OffhandShield), Item(Slot::Weapon, TwoHandedAxe), true},
        {Item(Slot::Offhand, OffhandShield), Item(Slot::Weapon, OneHandedAxe), false},
        {Item(Slot::Weapon, OneHandedAxe), Item(Slot::Offhand, OffhandShield), false},
        // Only a two-handed weapon holds the off hand while worn: an off-hand item of a two-handed kind leaves the
        // weapon free, and a two-handed kind worn in any other slot leaves the off hand free. Putting on any item of a
        // two-handed kind still takes off the off-hand item.
        {Item(Slot::Weapon, OneHandedDagger), Item(Slot::Offhand, TwoHandedStaff), false},
        {Item(Slot::Offhand, TwoHandedStaff), Item(Slot::Weapon, TwoHandedClub), true},
        {Item(Slot::Offhand, OffhandRelic), Item(Slot::Head, TwoHandedSword), false},
        {Item(Slot::Head, TwoHandedSword), Item(Slot::Offhand, OffhandRelic), true},
    };
    for (const Case& each : cases)
        EXPECT_EQ(TakesOff(each.putOn, each.worn), each.takesOff)
            << static_cast<int>(each.putOn.slot) << " over " << static_cast<int>(each.worn.slot);
}

TEST(Equipping, TheClassBarsBeforeTheLevel) {
    const ItemBlueprint staff = Item(Slot::Weapon, TwoHandedStaff);
    InventoryItem item;
    item.requiredLevel = 7; // worn from level 5 on

    EXPECT_EQ(WhatBarsEquipping(staff, item, HeroClass::Mage, 5), EquipBar::None);
    EXPECT_EQ(WhatBarsEquipping(staff, item, HeroClass::Mage, 4), EquipBar::HeroLevel);
    EXPECT_EQ(WhatBarsEquipping(staff, item, HeroClass::Warrior, 4), EquipBar::HeroClass);
    EXPECT_EQ(WhatBarsEquipping(staff, item, HeroClass::Hunter, 5), EquipBar::None);
}

} // namespace
} // namespace tolvaris
