#pragma once

#include "core/Guid.h"
#include "domain/Enums.h"
#include "domain/Forward.h"

namespace tolvaris {

/// One owned piece of equipment, or one stack.
struct InventoryItem {
    Guid id;
    std::int64_t seed = 0;
    /// The level as rolled, which sets the item level. Compare a hero's level with `GetRequiredLevel` instead.
    int requiredLevel = 0;
    InventoryCategory category = InventoryCategory::None;
    Rarity rarity = Rarity::None;
    /// 0 for a stack.
    Id<ItemBlueprint> blueprintId;
    /// 0 for equipment.
    Id<StackItemBlueprint> stackItemBlueprintId;
    std::int64_t count = 0;
    Id<ItemModifierBlueprint> modifierId;

    /// The hero level needed to wear the item.
    int GetRequiredLevel() const;

    /// A new stack with a fresh id.
    static InventoryItemPtr CreateFromStackBlueprint(const StackItemBlueprint& blueprint, int count);
    /// A new piece of equipment with a fresh id; `level` applies unless the record fixes its own.
    static InventoryItemPtr CreateFromBlueprint(const ItemBlueprint& blueprint, int level, Rarity rarity,
                                                Id<ItemModifierBlueprint> modifierId);

    bool operator==(const InventoryItem&) const = default;
};

/// The items a hero carries.
struct Inventory {
    std::int64_t id = 0;
    /// The kind of inventory; see `BlueprintConstants`.
    std::int64_t blueprintId = 0;
    InventoryItemList items;
};

/// The items a hero wears.
struct EquippedItems {
    InventoryItemList items;
};

} // namespace tolvaris
