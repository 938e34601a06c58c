/*
 * Carries out gains and payments on a hero's currencies, items and progression tracks. The helpers
 * change the hero record and note each change in an AppliedReward, which the callers turn into
 * their answers. Charge starts a fresh one, while Grant can continue one that it is handed, so a
 * payment and what it buys can be reported together. Currency changes all go through
 * ChangeCurrency, and new items all go through AddItem, which enforces the inventory capacity.
 */
#include "sandbox/rules/Rewards.h"

#include "sandbox/Lists.h"

namespace tolvaris::sandbox {
namespace {

// A separate object, so later changes to the hero's item do not alter what has been reported.
InventoryItemPtr CopyOf(const InventoryItem& item, std::int64_t count) {
    auto copy = std::make_shared<InventoryItem>(item);
    copy->count = count;
    return copy;
}

void NoteCurrency(AppliedReward& applied, const WalletCurrencyState& state) {
    Put(applied.updatedCurrencies, &WalletCurrencyState::currencyType, state);
}

// lastProgress is also the time by which the leaderboard orders equal scores, so each progression
// change has to come through here.
void NoteProgress(const Realm& realm, HeroRecord& hero, AppliedReward& applied, const Progression& track) {
    hero.lastProgress = realm.Now();
    Put(applied.updatedProgression, &Progression::type, track);
}

// Only equipment and resources are limited. Slots are counted, not units, so a stack takes one
// slot however full it is, and worn items take none. With 20 slots, 19 carried items leave room
// and 20 do not.
bool HasRoom(const Realm& realm, const HeroRecord& hero, InventoryCategory category) {
    if (category != InventoryCategory::EquipmentItem && category != InventoryCategory::Resource)
        return true;
    const auto carried = std::ranges::count_if(
        hero.items, [&](const InventoryItem& item) { return item.category == category && !hero.Wears(item.id); });
    return carried <
           realm.data.GetInventoryUpgrade(category, hero.Track(CapacityTrackOf(category)).level)->totalInventorySlots;
}

// An item that does not fit is reported as missed instead of failing the whole grant. Only items
// with a blueprint can raise the best item level, which keeps stack goods out of it.
void AddItem(const Realm& realm, HeroRecord& hero, const InventoryItem& item, AppliedReward& applied) {
    if (!HasRoom(realm, hero, item.category)) {
        applied.missedItems.push_back(CopyOf(item, item.count));
        return;
    }
    hero.items.push_back(item);
    applied.addedItems.push_back(CopyOf(item, item.count));

    Progression& best = hero.Track(ProgressionType::MaxItemLevel);
    const int itemLevel = realm.itemEvaluator.Evaluate(applied.addedItems.back()).itemLevel;
    if (item.blueprintId != 0 && itemLevel > best.value) {
        best.value = itemLevel;
        NoteProgress(realm, hero, applied, best);
    }
}

// Tops up existing stacks first, then opens new ones. With a stack size of 100, a stack of 90 and
// 250 incoming units, 10 go into the old stack and the other 240 become stacks of 100, 100 and 40.
// New stacks are added only after the loop over hero.items, since adding to the list while
// iterating it could invalidate the iteration.
void AddGoods(const Realm& realm, HeroRecord& hero, const InventoryItem& goods, AppliedReward& applied) {
    const auto kind = realm.Get(goods.stackItemBlueprintId);
    // At least 1, or the loop that opens new stacks would never use up what is left.
    const std::int64_t stackSize = std::max(kind->stackSize, 1);
    std::int64_t left = goods.count;
    for (InventoryItem& stack : hero.items) {
        const std::int64_t moved = stack.stackItemBlueprintId == kind->id ? std::min(left, stackSize - stack.count) : 0;
        if (moved > 0) {
            stack.count += moved;
            left -= moved;
            // The first list carries the stack's new total, the second only what was added to it.
            applied.updatedItems.push_back(CopyOf(stack, stack.count));
            applied.gainedStackItems.push_back(CopyOf(stack, moved));
        }
    }
    for (; left > 0; left -= stackSize)
        AddItem(realm, hero,
                *InventoryItem::CreateFromStackBlueprint(*kind, static_cast<int>(std::min(left, stackSize))), applied);
}

void TakeGoods(HeroRecord& hero, Id<StackItemBlueprint> kind, std::int64_t count, AppliedReward& applied) {
    // From the back, where the one stack that is not full lies.
    for (auto stack = hero.items.rbegin(); stack != hero.items.rend() && count > 0; ++stack) {
        if (stack->stackItemBlueprintId == kind) {
            const std::int64_t taken = std::min(count, stack->count);
            stack->count -= taken;
            count -= taken;
            // A stack that was emptied is reported with a count of 0 before it is erased below.
            // Taking 120 from stacks of 100, 100 and 30 leaves 100 and 10, and reports the last as
            // 0.
            applied.updatedItems.push_back(CopyOf(*stack, stack->count));
        }
    }
    Require(count <= 0, "Not enough resources.");
    std::erase_if(hero.items,
                  [&](const InventoryItem& item) { return item.stackItemBlueprintId == kind && item.count == 0; });
}

// A next level with id 0 counts as missing, so the track stops at the last level that the data
// defines.
bool CanRise(const Realm& realm, const Progression& track) {
    return realm.data.GetProgression(track.type, track.level)->amountNeeded > 0 &&
           realm.data.GetProgression(track.type, track.level + 1)->id != 0;
}

} // namespace

int AmountOf(const Realm& realm, const HeroRecord& hero, Id<CurrencyBlueprint> currency) {
    const auto rules = realm.data.Get(currency);
    return hero.Currency(currency).EvaluateAmount(realm.Now(), rules->replenishRate, rules->maxAmount);
}

WalletCurrencyState ChangeCurrency(const Realm& realm, HeroRecord& hero, Id<CurrencyBlueprint> currency,
                                   std::int64_t change) {
    const auto rules = realm.data.Get(currency);
    const int amount = AmountOf(realm, hero, currency);
    Require(amount + change >= 0, "Not enough " + rules->name + ".");

    WalletCurrencyState& state = hero.Currency(currency);
    const bool isRegenerating = rules->replenishRate > 0 && amount < rules->maxAmount;
    // Moves the timestamp on only by the time that whole units took. At 60000 ms a unit, with 10
    // stored and 150 s gone, the amount is 12 and the timestamp advances by 120 s, so the other 30
    // s still count. A full currency has no unit under way, so its clock starts now.
    state.timestamp = isRegenerating
                          ? state.timestamp.AddMilliseconds(double(amount - state.amount) * rules->replenishRate)
                          : realm.Now();
    // Capped at the range of int, not at maxAmount, so a gain may lift a currency above the level
    // where regeneration stops.
    state.amount = static_cast<int>(std::min<std::int64_t>(amount + change, std::numeric_limits<int>::max()));
    return state;
}

AppliedReward Charge(const Realm& realm, HeroRecord& hero, const Price& price) {
    AppliedReward applied;
    for (int i = 0; i < std::ssize(price.currencies); ++i)
        NoteCurrency(applied,
                     ChangeCurrency(realm, hero, price.currencies[i], -std::int64_t{At(price.currencyAmounts, i)}));
    for (int i = 0; i < std::ssize(price.goods); ++i)
        TakeGoods(hero, price.goods[i], At(price.goodsAmounts, i), applied);
    return applied;
}

AppliedReward Grant(const Realm& realm, HeroRecord& hero, const RewardCollection& reward, AppliedReward applied) {
    for (const InventoryItemPtr& item : reward.items)
        if (item->stackItemBlueprintId != 0)
            AddGoods(realm, hero, *item, applied);
        else
            AddItem(realm, hero, *item, applied);
    for (const CurrencyReward& gain : reward.currencies)
        NoteCurrency(applied, ChangeCurrency(realm, hero, gain.currencyType, gain.amount));
    for (const ProgressionReward& gain : reward.progression) {
        Progression& track = hero.Track(gain.type);
        // The rule raises one level a call.
        int amount = gain.amount;
        // The gain is passed once; after a rise, further calls add 0 so that a surplus can carry
        // the track up several levels. When the track cannot rise, the loop does not run and the
        // gain is not added.
        while (CanRise(realm, track) && track.AddAmount(realm.data, amount))
            amount = 0;
        NoteProgress(realm, hero, applied, track);
    }
    return applied;
}

ProgressionType CapacityTrackOf(InventoryCategory category) {
    return category == InventoryCategory::EquipmentItem ? ProgressionType::Inventory_Equipment
                                                        : ProgressionType::Inventory_Resources;
}

} // namespace tolvaris::sandbox
