#pragma once

#include "domain/items/EvaluatedItem.h"

#include <string_view>

namespace tolvaris {

/// Computes names, item levels and stats from the game data. Stats feed fights, so every rounding is the server's.
class IItemEvaluator {
public:
    virtual ~IItemEvaluator() = default;

    /// The result shares `item`, which must not be null.
    virtual EvaluatedItem Evaluate(InventoryItemPtr item) const = 0;
    /// `modifier` may be null, here and in `GetModifiedName`.
    virtual Stats GetFinalStats(int itemLevel, const Stats& baseStats, const ItemModifierBlueprint* modifier,
                                ItemSpecialProperty specialProperty) const = 0;
    virtual std::string GetModifiedName(std::string_view name, const ItemModifierBlueprint* modifier) const = 0;
    virtual int GetItemLevel(int requiredLevel, Rarity rarity, const ItemBlueprint& itemBlueprint) const = 0;
    /// Per mille.
    virtual std::int64_t GetDefenseMultiplier(ItemSpecialProperty specialProperty) const = 0;
};

} // namespace tolvaris
