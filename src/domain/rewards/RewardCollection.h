#pragma once

#include "domain/Enums.h"
#include "domain/items/InventoryItem.h"

namespace tolvaris {

/// An amount to add to a currency.
struct CurrencyReward {
    Id<CurrencyBlueprint> currencyType;
    int amount = 0;

    bool operator==(const CurrencyReward&) const = default;
};

/// An amount to add to a progression track.
struct ProgressionReward {
    ProgressionType type = ProgressionType::Invalid;
    int amount = 0;

    bool operator==(const ProgressionReward&) const = default;
};

/// What a fight, a gathering, a quest or a purchase gives, before it is applied.
struct RewardCollection {
    InventoryItemList items;
    std::vector<CurrencyReward> currencies;
    std::vector<ProgressionReward> progression;

    /// Merges another reward into this one; items beyond `itemLimit` are dropped.
    void AddIntoThis(RewardCollection other, int itemLimit, const IRewardBuilder& rewardBuilder);

    /// Leaves out the items that the class cannot wear.
    static RewardCollection BuildRewardFromQuest(const QuestBlueprint& questBlueprint,
                                                 const IBlueprintProvider& blueprintProvider, HeroClass heroClass);
    static RewardCollection BuildRewardFromTradeEntry(const TradeEntryBlueprint& tradeEntryBlueprint,
                                                      const IBlueprintProvider& blueprintProvider);
    /// A new item with the record's first rarity and modifier; `level` applies to a generated item only.
    static InventoryItemPtr BuildRewardItem(int level, const ItemBlueprint& itemBlueprint);
    static InventoryItemPtr BuildRewardStackItem(int amount, const StackItemBlueprint& itemBlueprint);
};

} // namespace tolvaris
