/*
 * Builds the rewards for a won encounter or a gathered object. The loot evaluator supplies the
 * items, CombineStackItems packs their stacks, and for encounters the experience, gold and gems
 * are added from the level and the config records. The loot, gold and gem steps draw from the
 * caller's generator, so their order must stay.
 */
#include "domain/rewards/RewardBuilder.h"

#include "domain/Blueprints.h"
#include "domain/random/SeededRandom.h"
#include "domain/rewards/LootTableEvaluator.h"

#include <algorithm>
#include <limits>

namespace tolvaris {

namespace {

void Append(InventoryItemList& items, const InventoryItemList& more) {
    items.insert(items.end(), more.begin(), more.end());
}

} // namespace

RewardCollection RewardBuilder::BuildReward(Id<EnemyEncounterBlueprint> encounterId, int level, int heroLevel,
                                            SeededRandom& random) const {
    RewardCollection reward;
    const auto encounter = provider.Get(encounterId);
    for (const auto table : encounter->lootTables)
        Append(reward.items, loot.Roll(table, random, level));
    // Packed once after all tables, whereas BuildGatherReward packs after each one. The two ways
    // can leave the items in a different order.
    CombineStackItems(reward.items);

    if (const auto experience = CreateXpReward(level, heroLevel))
        reward.progression.push_back(*experience);
    // The gold is drawn even when it comes to 0; only the empty entry is left out.
    if (const CurrencyReward gold = CreateGoldReward(level, random); gold.amount > 0)
        reward.currencies.push_back(gold);
    if (const auto gems = CreateGemReward(encounterId, random))
        reward.currencies.push_back(*gems);
    return reward;
}

RewardCollection RewardBuilder::BuildGatherReward(Id<GatherBlueprint> gatherId, int level, SeededRandom& random) const {
    RewardCollection reward;
    const auto gather = provider.Get(gatherId);
    for (const auto table : gather->lootTables) {
        Append(reward.items, loot.Roll(table, random, level));
        CombineStackItems(reward.items);
    }
    return reward;
}

// Stacks rebuilt at the end are met again later in the loop, but they are in order by then and
// stay untouched.
void RewardBuilder::CombineStackItems(InventoryItemList& items) const {
    // By position, as on the server: an entry that a rebuild moves to a position already passed is skipped.
    for (std::size_t position = 0; position < items.size(); ++position)
        if (const auto kind = items[position]->stackItemBlueprintId; kind != 0)
            CombineStacksOfKind(items, kind);
}

void RewardBuilder::CombineStacksOfKind(InventoryItemList& items, Id<StackItemBlueprint> kind) const {
    const auto blueprint = provider.Get(kind);
    const int stackSize = blueprint->stackSize;

    std::int64_t total = 0;
    // Starting with a full count lets the first stack pass the test in the loop.
    std::int64_t lastCount = stackSize;
    bool fullUpToLast = true;
    for (const InventoryItemPtr& item : items) {
        if (item->stackItemBlueprintId != kind)
            continue;
        fullUpToLast = fullUpToLast && lastCount == stackSize;
        lastCount = item->count;
        total = WrapAdd(total, item->count);
    }
    // With a stack size of 10, counts of 10 and 4 are in order. Counts of 4 and 10 are not, and
    // are rebuilt as 10 and 4.
    const bool inOrder = fullUpToLast && lastCount <= stackSize;
    // A stack size below 1 would keep the rebuild loop from ending, and a larger total would not
    // fit its cast to int.
    const bool canBePacked = stackSize >= 1 && total <= std::numeric_limits<int>::max();
    if (inOrder || !canBePacked)
        return;

    std::erase_if(items, [kind](const InventoryItemPtr& item) { return item->stackItemBlueprintId == kind; });
    // The last stack takes the remainder. A total of 0 leaves no stack of this kind.
    for (; total > 0; total -= stackSize)
        items.push_back(
            InventoryItem::CreateFromStackBlueprint(*blueprint, std::min(static_cast<int>(total), stackSize)));
}

std::optional<ProgressionReward> RewardBuilder::CreateXpReward(int level, int heroLevel) const {
    const auto scales = provider.GetConfig(ConfigBlueprint::Loot_XpLevelScale);
    const int levelsAbove = std::max(WrapSub(heroLevel, level), 0);
    // A hero at or below the level uses the first scale, and one further above than the list
    // reaches uses the last.
    const int scale = At(scales->values, std::min<std::int64_t>(levelsAbove, std::ssize(scales->values) - 1));
    const int thousandths =
        WrapMul(WrapMul(level, scale), provider.GetConfig(ConfigBlueprint::Loot_XpPerEncounterLevel)->GetValue(0, 0));
    // Level 10 with a scale of 50 and 3 per level gives 1500 thousandths, so 1 point; the rest is
    // dropped.
    if (thousandths < 1000)
        return std::nullopt;
    return ProgressionReward{ProgressionType::Hero, thousandths / 1000};
}

CurrencyReward RewardBuilder::CreateGoldReward(int level, SeededRandom& random) {
    return {CurrencyBlueprint::Gold, random.Next(WrapAdd(level, 1))};
}

std::optional<CurrencyReward> RewardBuilder::CreateGemReward(Id<EnemyEncounterBlueprint> encounterId,
                                                             SeededRandom& random) const {
    const auto gems = provider.GetConfig("vantorellia.gems");
    const int lowest = gems->GetValue(0, 0);
    const int highest = gems->GetValue(1, 0);
    // Leaving before the draw keeps the generator unchanged for encounters without gems.
    if (encounterId != gems->GetId(0, -1) || highest < 1)
        return std::nullopt;
    // Both bounds are included: 2 to 4 gives a range of 3, and a raw sample of 7 adds 1 to make 3.
    // Reversed bounds give the lowest amount without a draw.
    const int range = WrapAdd(WrapSub(highest, lowest), 1);
    return CurrencyReward{CurrencyBlueprint::Gems, range > 0 ? lowest + random.Next() % range : lowest};
}

} // namespace tolvaris
