/*
 * Merges rewards into one collection and builds collections from quests and trades. AddIntoThis
 * holds items to a limit and sums currencies and progression by type, while the two builders only
 * list what the blueprint names, without merging or a limit. They draw no random numbers: a built
 * item takes the first rarity and modifier of its blueprint.
 */
#include "domain/rewards/RewardCollection.h"

#include "domain/Blueprints.h"
#include "domain/rewards/RewardBuilder.h"

#include <algorithm>

namespace tolvaris {

namespace {

// The key is a pointer to the member that identifies a reward, so one function serves both
// currencies and progression. A key not yet present is appended, and later rewards with the same
// key then add to that entry.
template <class Reward, class Key>
void MergeAmounts(std::vector<Reward>& into, const std::vector<Reward>& rewards, Key Reward::* key) {
    for (const Reward& reward : rewards) {
        const auto same = std::ranges::find(into, reward.*key, key);
        if (same == into.end())
            into.push_back(reward);
        else
            same->amount = WrapAdd(same->amount, reward.amount);
    }
}

} // namespace

// The other collection is taken by value so that its items can be moved out.
void RewardCollection::AddIntoThis(RewardCollection other, int itemLimit, const IRewardBuilder& rewardBuilder) {
    // A negative limit has to become 0 before the cast, or it would turn into a huge unsigned
    // number.
    const auto limit = static_cast<std::size_t>(std::max(itemLimit, 0));
    for (InventoryItemPtr& item : other.items) {
        if (item->stackItemBlueprintId != 0) {
            // A stack is added even when the list is full, because its units may fit into a stack
            // already there. With a stack size of 10, counts of 6 and 3 become one stack of 9 and
            // take no extra place.
            items.push_back(std::move(item));
            rewardBuilder.CombineStackItems(items);
            // The packed stacks of this kind stand at the end, so the cut takes their surplus
            // first: with one place, 8 and 5 become 10 and 3, and the 3 is lost. The minimum keeps
            // resize from growing the list with empty pointers.
            items.resize(std::min(items.size(), limit));
        } else if (items.size() < limit) {
            items.push_back(std::move(item));
        }
    }
    MergeAmounts(currencies, other.currencies, &CurrencyReward::currencyType);
    MergeAmounts(progression, other.progression, &ProgressionReward::type);
}

RewardCollection RewardCollection::BuildRewardFromQuest(const QuestBlueprint& questBlueprint,
                                                        const IBlueprintProvider& blueprintProvider,
                                                        HeroClass heroClass) {
    RewardCollection reward;
    for (const auto id : questBlueprint.rewardItems) {
        const auto item = blueprintProvider.Get(id);
        // Only items are filtered by hero class; currencies and progression are given to every
        // class.
        if (item->CanBeEquippedByHeroClass(heroClass))
            reward.items.push_back(BuildRewardItem(questBlueprint.level, *item));
    }
    for (const auto id : questBlueprint.rewardCurrencies) {
        const auto currency = blueprintProvider.Get(id);
        reward.currencies.push_back({currency->currencyType, currency->amount});
    }
    for (const auto id : questBlueprint.rewardProgression) {
        const auto progress = blueprintProvider.Get(id);
        reward.progression.push_back({progress->type, progress->amount});
    }
    return reward;
}

RewardCollection RewardCollection::BuildRewardFromTradeEntry(const TradeEntryBlueprint& tradeEntryBlueprint,
                                                             const IBlueprintProvider& blueprintProvider) {
    const TradeEntryBlueprint& trade = tradeEntryBlueprint;
    RewardCollection reward;
    for (const auto id : trade.itemGainIds)
        reward.items.push_back(BuildRewardItem(trade.level, *blueprintProvider.Get(id)));
    // Ids and amounts are matched by position. With 3 ids and 2 amounts, the third id gives
    // nothing; the currencies below follow the same rule.
    for (std::size_t i = 0; i < std::min(trade.stackItemGainIds.size(), trade.stackItemGainAmount.size()); ++i)
        reward.items.push_back(
            BuildRewardStackItem(trade.stackItemGainAmount[i], *blueprintProvider.Get(trade.stackItemGainIds[i])));
    for (std::size_t i = 0; i < std::min(trade.currencyGainIds.size(), trade.currencyGainAmount.size()); ++i)
        reward.currencies.push_back({trade.currencyGainIds[i], trade.currencyGainAmount[i]});
    return reward;
}

InventoryItemPtr RewardCollection::BuildRewardItem(int level, const ItemBlueprint& itemBlueprint) {
    // The record of a missing item has no rarities; its empty item has none either.
    const Rarity rarity = itemBlueprint.id == 0 ? Rarity::None : At(itemBlueprint.rarities, 0);
    const auto& modifiers = itemBlueprint.possibleModifiers;
    // Without possible modifiers the default id is passed, since front must not be called on an
    // empty list.
    return InventoryItem::CreateFromBlueprint(itemBlueprint, level, rarity,
                                              modifiers.empty() ? Id<ItemModifierBlueprint>{} : modifiers.front());
}

InventoryItemPtr RewardCollection::BuildRewardStackItem(int amount, const StackItemBlueprint& itemBlueprint) {
    return InventoryItem::CreateFromStackBlueprint(itemBlueprint, amount);
}

} // namespace tolvaris
