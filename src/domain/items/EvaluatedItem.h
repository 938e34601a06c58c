#pragma once

#include "domain/blueprints/ItemBlueprints.h"
#include "domain/items/InventoryItem.h"

#include <string>

namespace tolvaris {

/// An owned item with everything the game data says about it. Either `blueprint` or `stackItemBlueprint` is set.
struct EvaluatedItem {
    std::string modifiedName;
    int itemLevel = 0;
    /// Without the modifier.
    Stats baseStats;
    Stats finalStats;
    InventoryItemPtr item;
    BlueprintPtr<ItemBlueprint> blueprint;
    BlueprintPtr<StackItemBlueprint> stackItemBlueprint;
    /// Null when the item belongs to no set.
    BlueprintPtr<ItemSetBlueprint> set;
    BlueprintList<ItemModifierBlueprint> setBonusModifiers;
    /// Null when the item carries none.
    BlueprintPtr<ItemModifierBlueprint> modifier;

    const std::string& Name() const { return modifiedName; }
    std::string Icon() const;
    /// Empty for equipment.
    std::string Description() const;
    Rarity GetRarity() const;
    InventoryCategory Category() const;
    /// What the item, or the whole stack, sells for.
    int GoldValue() const;
    std::string ToString() const;
};

} // namespace tolvaris
