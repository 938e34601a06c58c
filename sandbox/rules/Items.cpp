/*
 * Equips, sells and buys items and enlarges the inventory. hero.items holds what the hero owns,
 * and hero.equipped only the ids of those it wears, so a worn item stays in the inventory and must
 * be taken off before it is sold. Both changes of equipment finish with DropLostSkills and return
 * the active skills that are left.
 */
#include "sandbox/rules/Items.h"

#include "domain/items/Equipping.h"
#include "protocol/Conversions.h"
#include "sandbox/Lists.h"
#include "sandbox/rules/Rewards.h"
#include "sandbox/rules/Skills.h"
#include "sandbox/rules/WorldObjects.h"

namespace tolvaris::sandbox {
namespace {

constexpr Id<VendorBlueprint> shopVendor{13};

} // namespace

InventoryDto GetInventory(const Realm&, const HeroRecord& hero) {
    return {hero.inventoryId, BlueprintConstants::HeroInventoryBlueprintId, ToDto(hero.items)};
}

std::vector<Guid> GetEquippedItemIds(const Realm&, const HeroRecord& hero) {
    return hero.equipped;
}

std::vector<InventoryItemDto> GetEquippedItems(const Realm& realm, std::int64_t heroId) {
    return *ToDto(realm.Find(heroId).Profile()).equippedItems;
}

EquipmentChangeDto EquipItem(Realm& realm, HeroRecord& hero, Guid itemId) {
    const InventoryItem& item = hero.Item(itemId);
    const auto kind = realm.data.Get(item.blueprintId);
    Require(kind->slot != ItemSlot::None, "This cannot be worn.");
    const EquipBar bar = WhatBarsEquipping(*kind, item, hero.heroClass, hero.Level());
    Require(bar != EquipBar::HeroClass, "Your class cannot wear this.");
    Require(bar != EquipBar::HeroLevel, "Your level is too low.");
    // Without this, the id could stand in hero.equipped twice.
    Require(!hero.Wears(itemId), "You wear this already.");

    std::vector<Guid> takenOff;
    // Collects first and erases afterwards, because erasing inside the loop would disturb the list
    // it walks. The client also needs these ids: an item that displaces two others reports both.
    for (const Guid worn : hero.equipped)
        if (TakesOff(*kind, *realm.data.Get(hero.Item(worn).blueprintId)))
            takenOff.push_back(worn);
    std::erase_if(hero.equipped, [&](Guid worn) { return Contains(takenOff, worn); });
    hero.equipped.push_back(itemId);
    // Has to wait until hero.equipped is final, as both the items taken off and the new one bear
    // on the skills.
    DropLostSkills(realm, hero);
    return {itemId, takenOff, ToDto(hero.activeSkills)};
}

EquipmentChangeDto UnequipItem(Realm& realm, HeroRecord& hero, Guid itemId) {
    // Checks and removes in one step: erase returns how many ids it removed, which is 0 for an
    // item that is not worn.
    Require(std::erase(hero.equipped, itemId) > 0, "You do not wear this.");
    DropLostSkills(realm, hero);
    return {std::nullopt, std::vector{itemId}, ToDto(hero.activeSkills)};
}

WalletCurrencyStateDto SellItem(Realm& realm, HeroRecord& hero, std::int64_t inventoryId, Guid itemId) {
    return SellItems(realm, hero, inventoryId, {itemId});
}

WalletCurrencyStateDto SellItems(Realm& realm, HeroRecord& hero, std::int64_t inventoryId,
                                 const std::vector<Guid>& itemIds) {
    Require(inventoryId == hero.inventoryId, "That is not the hero's inventory.", Refusal::notYours);
    std::int64_t gold = 0;
    for (const Guid itemId : itemIds) {
        // Selling a worn item would leave its id in hero.equipped with no item behind it, and
        // EquipItem looks up every worn id.
        Require(!hero.Wears(itemId), "Take it off first.");
        // Valued before it is erased, and as a copy, because the evaluator takes a shared pointer
        // while the hero holds its items by value.
        gold += realm.itemEvaluator.Evaluate(std::make_shared<InventoryItem>(hero.Item(itemId))).GoldValue();
        std::erase_if(hero.items, [&](const InventoryItem& item) { return item.id == itemId; });
    }
    // Credits the whole sum once, after the loop.
    return ToDto(ChangeCurrency(realm, hero, CurrencyBlueprint::Gold, gold));
}

ProgressionPurchaseResultDto PurchaseInventoryUpgrade(Realm& realm, HeroRecord& hero,
                                                      Id<InventoryUpgradeBlueprint> currentUpgradeId) {
    const auto current = realm.Get(currentUpgradeId);
    Progression& track = hero.Track(CapacityTrackOf(current->category));
    // The client names the level it wants to leave. If a request for level 3 arrives twice, the
    // first raises the track to 4 and the second is refused instead of buying another level.
    Require(track.level == current->level, "The inventory is not at that level.");
    // Two things mark the last level: no cost on the current row, or no row for the next level,
    // which shows as an id of 0.
    Require(current->upgradeGoldCost > 0 && realm.data.GetInventoryUpgrade(current->category, track.level + 1)->id != 0,
            "The inventory cannot grow further.");
    // The price stands on the row of the current level, not on that of the level being bought.
    const WalletCurrencyState gold = ChangeCurrency(realm, hero, CurrencyBlueprint::Gold, -current->upgradeGoldCost);
    ++track.level;
    return {ToDto(track), ToDto(gold)};
}

PurchaseResultDto PurchaseProduct(Realm& realm, HeroRecord& hero, Id<WorldObjectInstanceBlueprint> source,
                                  Id<TradeEntryBlueprint> tradeEntryId) {
    const auto vendor = realm.Get(
        source == 0 ? shopVendor : Id<VendorBlueprint>(ContentOf(realm, source, WorldObjectContentType::Vendor)));
    // Entries are looked up across all vendors below, so this is what ties the purchase to the
    // chosen one.
    Require(Contains(vendor->products, tradeEntryId), "The vendor does not sell this.");

    const auto trade = realm.Get(tradeEntryId);
    const RewardCollection bought = RewardCollection::BuildRewardFromTradeEntry(*trade, realm.data);
    const Price price{trade->currencyCostIds, trade->currencyCostAmount, trade->stackItemCostIds,
                      trade->stackItemCostAmount};
    // Charge is an argument of Grant and so runs first: the price is paid before the goods are
    // added.
    const AppliedReward applied = Grant(realm, hero, bought, Charge(realm, hero, price));
    Require(applied.missedItems.empty(), "Your inventory is full.");
    return {ToDto(applied), ToDto(bought)};
}

} // namespace tolvaris::sandbox
