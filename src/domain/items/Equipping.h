#pragma once

#include "domain/Enums.h"

namespace tolvaris {

struct InventoryItem;
struct ItemBlueprint;

/// Whether putting on one item takes off another that is worn: they share a slot, a two-handed item meets an
/// off-hand item, or an off-hand item meets the two-handed weapon. Worn items are never in each other's way.
bool TakesOff(const ItemBlueprint& putOn, const ItemBlueprint& worn);

/// What keeps a hero from wearing an item that has a slot, the class looked at before the level.
enum class EquipBar { None, HeroClass, HeroLevel };

EquipBar WhatBarsEquipping(const ItemBlueprint& blueprint, const InventoryItem& item, HeroClass heroClass,
                           int heroLevel);

} // namespace tolvaris
