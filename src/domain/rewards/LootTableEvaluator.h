#pragma once

#include "core/Errors.h"
#include "domain/items/InventoryItem.h"

namespace tolvaris {

/// A loot table cannot be rolled. The message names the innermost table; the cause, if any, is nested.
class LootTableError : public Error {
public:
    LootTableError(Id<LootTableBlueprint> lootTableId, int level);
};

/// Rolls loot. A seed gives the same loot on every machine, apart from the items' fresh ids.
class ILootTableEvaluator {
public:
    virtual ~ILootTableEvaluator() = default;

    /// `level` becomes the required level of generated items.
    virtual InventoryItemList Roll(Id<LootTableBlueprint> lootTableId, SeededRandom& random, int level) const = 0;
};

/// Draws the number of picks, then each pick by weight.
class LootTableEvaluator final : public ILootTableEvaluator {
public:
    explicit LootTableEvaluator(const IBlueprintProvider& blueprintProvider) : provider(blueprintProvider) {}

    InventoryItemList Roll(Id<LootTableBlueprint> lootTableId, SeededRandom& random, int level) const override;

private:
    void RollTable(Id<LootTableBlueprint> lootTableId, SeededRandom& random, int level, int depth,
                   InventoryItemList& items) const;
    void RollItems(const BlueprintList<LootTableEntryBlueprint>& entries, SeededRandom& random, int level, int depth,
                   InventoryItemList& items) const;
    InventoryItemPtr RollEquipment(const LootTableEntryBlueprint& entry, SeededRandom& random, int level) const;

    const IBlueprintProvider& provider;
};

} // namespace tolvaris
