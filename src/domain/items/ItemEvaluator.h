#pragma once

#include "domain/items/IItemEvaluator.h"

namespace tolvaris {

/// Reads the game data afresh on each use, so a refresh takes effect at the next evaluation.
class ItemEvaluator final : public IItemEvaluator {
public:
    explicit ItemEvaluator(const IBlueprintProvider& blueprintProvider) : provider(blueprintProvider) {}

    EvaluatedItem Evaluate(InventoryItemPtr item) const override;
    Stats GetFinalStats(int itemLevel, const Stats& baseStats, const ItemModifierBlueprint* modifier,
                        ItemSpecialProperty specialProperty) const override;
    std::string GetModifiedName(std::string_view name, const ItemModifierBlueprint* modifier) const override;
    int GetItemLevel(int requiredLevel, Rarity rarity, const ItemBlueprint& itemBlueprint) const override;
    std::int64_t GetDefenseMultiplier(ItemSpecialProperty specialProperty) const override;

    /// The stats that a record's `stats` and `statsCurve` give at an item level.
    Stats CalculateStats(int itemLevel, const Stats& stats, PowerCurveType curve,
                         ItemSpecialProperty specialProperty) const;
    /// Turns per-point weights into stats.
    Stats GetStatsFromBudget(std::int64_t budget, const Stats& stats, ItemSpecialProperty specialProperty) const;
    /// Keeps fixed stats, but derives the damage of a weapon that states none.
    static Stats AdjustUnscaledStats(int itemLevel, const Stats& stats, ItemSpecialProperty specialProperty);
    /// `damage`, or when that is 0 the damage that the weapon's speed and kind suggest.
    static std::int64_t CalculateWeaponDamage(const Stats& stats, ItemSpecialProperty specialProperty,
                                              std::int64_t damage, int multiplier);
    static std::int64_t GetItemBudget(int itemLevel) { return itemLevel; }
    static bool IsOneHanded(ItemSpecialProperty specialProperty);

private:
    int PerPoint(std::string_view configKey) const;

    const IBlueprintProvider& provider;
};

} // namespace tolvaris
