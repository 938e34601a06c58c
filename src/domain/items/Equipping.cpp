/*
 * Compares two item records for a clash of slots or hands, and checks an item's class and level
 * demands against a hero; neither function changes anything.
 */
#include "domain/items/Equipping.h"

#include "domain/blueprints/ItemBlueprints.h"
#include "domain/items/InventoryItem.h"

namespace tolvaris {

bool TakesOff(const ItemBlueprint& putOn, const ItemBlueprint& worn) {
    const bool isTwoHandedWeapon = worn.slot == ItemSlot::Weapon && worn.IsTwoHanded();
    return putOn.slot == worn.slot || (putOn.IsTwoHanded() && worn.IsOffhand()) ||
           (putOn.IsOffhand() && isTwoHandedWeapon);
}

EquipBar WhatBarsEquipping(const ItemBlueprint& blueprint, const InventoryItem& item, HeroClass heroClass,
                           int heroLevel) {
    if (!blueprint.CanBeEquippedByHeroClass(heroClass))
        return EquipBar::HeroClass;
    // An item rolled at level 10 already passes a hero of level 8.
    if (heroLevel < item.GetRequiredLevel())
        return EquipBar::HeroLevel;
    return EquipBar::None;
}

} // namespace tolvaris
