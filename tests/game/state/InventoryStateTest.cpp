/*
 * Checks the hero's inventory as the client keeps it: equipping, reloading, stacks, the full-bag
 * announcement, upgrades and locks. The fixture gives three items on the server before the test
 * body runs, so `Load()` brings them into the stores. Tests then act through `Items()` and let
 * simulated time run where a delay or an answer matters. Client changes show before the server
 * confirms them, so several tests compare both sides again afterwards.
 */
#include "game/state/hero/InventoryState.h"

#include "domain/provider/BlueprintProvider.h"
#include "game/state/badges/IPipManager.h"
#include "game/state/hero/WalletState.h"
#include "tests/game/state/SessionFixture.h"

namespace tolvaris {
namespace {

using namespace TestData;
using testing::ElementsAre;

class Inventories : public SessionFixture {
protected:
    InventoryState& Items() { return *state.inventoryState; }
    int Gold() { return state.walletState->GetCurrentAmount(CurrencyBlueprint::Gold); }
    InventoryItemPtr New(Id<ItemBlueprint> id) { return RewardCollection::BuildRewardItem(1, *server.realm.Get(id)); }

    static Texts Names(const InventoryState::ItemList& list) {
        Texts names;
        for (const EvaluatedItemPtr& item : list)
            names.push_back(item->Name());
        return names;
    }

    void Reload() {
        // An hour passes first, because `TryRefresh` does nothing until a reload is due.
        Frame(3600);
        Await(Items().TryRefresh());
    }

    const Guid swordId = controls.GiveItem(heroId, sword);
    const Guid shieldId = controls.GiveItem(heroId, shield);
    const Guid greatswordId = controls.GiveItem(heroId, greatsword);
};

TEST_F(Inventories, TwoHandsAndAnOffhandExcludeEachOther) {
    Load();
    EXPECT_EQ(Items().EquipItem(swordId), nullptr);
    Items().EquipItem(shieldId);
    EXPECT_THAT(Names(Items().GetEquippedItems()), ElementsAre("Sword", "Shield"));
    // Equipped items take no room: of three items two are worn, which leaves the greatsword.
    EXPECT_EQ(Items().ItemCount().Value(), 1);

    // Both sword and shield have to go, but only the item from the same slot is returned.
    // Likewise, the shield below pushes out the greatsword and returns null.
    EXPECT_EQ(Items().EquipItem(greatswordId), Items().FindItem(swordId));
    EXPECT_THAT(Names(Items().InventoryItemsExclEquipped()), ElementsAre("Sword", "Shield"));

    const InventoryItemPtr ring = New(ringOfFire);
    Items().AddToInventory(InventoryItemList{New(shield), ring});
    EXPECT_THAT(state.pipManager->GetItems(), ElementsAre(ring->id)) << "the greatsword outdoes a shield";

    EXPECT_EQ(Items().EquipItem(shieldId), nullptr);
    EXPECT_THAT(Names(Items().GetEquippedItems()), ElementsAre("Shield"));
    EXPECT_FALSE(Items().UnequipItem(greatswordId));
}

TEST_F(Inventories, ItemsHeldAcrossAReloadStillMeanTheirItem) {
    Load();
    const EvaluatedItemPtr oldSword = Items().FindItem(swordId);
    const EvaluatedItemPtr oldShield = Items().FindItem(shieldId);
    Items().RemoveFromInventory(oldShield);
    Reload();
    // The reload has to create new objects, or the old pointers below would prove nothing.
    ASSERT_NE(Items().FindItem(swordId), oldSword);

    // The reload has brought the shield back from the server, so adding the old object must not
    // make a second one.
    Items().AddToInventory(oldShield);
    Items().EquipItem(oldSword);
    EXPECT_THAT(Names(Items().InventoryItemsExclEquipped()), ElementsAre("Shield", "Greatsword"));
    Items().RemoveFromInventory(oldSword);
    // The sword is no longer held, so equipping it through the old pointer must do nothing.
    Items().EquipItem(oldSword);
    EXPECT_THAT(Names(Items().GetEquippedItems()), ElementsAre());
    EXPECT_THAT(Names(Items().InventoryItems()), ElementsAre("Shield", "Greatsword"));
}

TEST_F(Inventories, ReloadsOnlyWhenDueAndWhenBothAnswersCome) {
    Load();
    controls.Equip(heroId, swordId);
    Await(Items().TryRefresh());
    EXPECT_EQ(faults.Count("Inventory_GetInventory"), 0);

    faults.Refuse("Hero_GetEquippedItemIds");
    Reload();
    // The inventory was answered but the equipment was not, so the sword equipped on the server
    // does not show yet.
    EXPECT_TRUE(Items().GetEquippedItems().empty());

    // Both calls go out together, so that no other call's answer falls between theirs.
    const Task<> reloading = Items().TryRefresh();
    // No hour has to pass before this attempt: a failed reload stays due.
    RunUntil([&] { return faults.Count("Inventory_GetInventory") == 2; });
    EXPECT_EQ(faults.Count("Hero_GetEquippedItemIds"), 2);
    Await(reloading);
    EXPECT_THAT(Names(Items().GetEquippedItems()), ElementsAre("Sword"));
}

TEST_F(Inventories, StackCountsFollowTheServer) {
    Load();
    int growths = 0;
    const Subscription counting = Items().itemUpdated.Subscribe([&] { ++growths; });
    const InventoryItemPtr stack = InventoryItem::CreateFromStackBlueprint(*server.realm.Get(ore), 0);
    for (const int count : {5, 7, 2, 0, 0}) {
        stack->count = count;
        // A copy is handed over, so later changes to `stack` cannot reach the store behind its
        // back.
        Items().UpdateItemsInInventory({std::make_shared<InventoryItem>(*stack)});
        EXPECT_EQ(Items().ResourceItemCount().Value(), count > 0);
        // At zero the stack is gone and there is nothing to dereference. The second zero shows
        // that an empty update does not create a stack.
        EXPECT_EQ(count > 0 ? Items().FindItem(stack->id)->item->count : 0, count);
    }
    // Only the step from 5 to 7 counts: the first 5 is a new item, and the rest shrink or change
    // nothing.
    EXPECT_EQ(growths, 1);
}

TEST_F(Inventories, FillingTheLastSlotIsAnnouncedAtMostEveryFifteenSeconds) {
    Load();
    RunFor(15);
    while (!Items().IsAnyInventoryFull())
        Items().AddToInventory(New(sword));
    const auto refillAndWait = [&](double seconds) {
        Items().RemoveFromInventory(Items().InventoryItems()[0]);
        Items().AddToInventory(New(sword));
        RunFor(seconds);
        return announcements.shown.size();
    };
    // The bag is refilled at 0, 3.9, 9.9 and 15.9 seconds, and an announcement follows its refill
    // by about 4 seconds. The first shows by 9.9, the next two refills fall within the fifteen
    // seconds, and the last shows by 20.
    EXPECT_EQ(refillAndWait(3.9), 0u);
    EXPECT_EQ(refillAndWait(6), 1u);
    EXPECT_EQ(refillAndWait(6), 1u);
    EXPECT_EQ(refillAndWait(4.1), 2u);
}

TEST_F(Inventories, ASwapIsAnnouncedOnlyIfItLeavesTheBagFull) {
    controls.Equip(heroId, swordId);
    controls.Equip(heroId, shieldId);
    Load();
    RunFor(16);
    while (Items().ItemCount().Value() < Items().ItemCapacity().Value() - 1)
        Items().AddToInventory(New(sword));
    // One sword leaves the bag and the worn one returns, so one slot stays free.
    Items().EquipItem(Items().InventoryItems().Items().back());
    RunFor(5);
    EXPECT_EQ(announcements.shown, Texts{});

    // One item leaves the bag and two return, sword and shield, which fills the last slot.
    Items().EquipItem(greatswordId);
    RunFor(5);
    EXPECT_EQ(announcements.shown, Texts{"Inventory Full!/"});
}

TEST_F(Inventories, AnUpgradeShowsAtOnceAndIsUndoneOnRefusal) {
    const auto category = InventoryCategory::EquipmentItem;
    const int level = ServerHero().Track(ProgressionType::Inventory_Equipment).level;
    const auto now = server.realm.data.GetInventoryUpgrade(category, level);
    const auto next = server.realm.data.GetInventoryUpgrade(category, level + 1);
    controls.SetCurrency(heroId, CurrencyBlueprint::Gold, now->upgradeGoldCost);
    Load();

    // Two refusals cover the first two attempts; the third goes through.
    faults.Refuse("Inventory_PurchaseInventoryUpgrade", {.times = 2});
    Task<> upgrade = Items().UpgradeInventory(category);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Items().ItemCapacity().Value(), next->totalInventorySlots);
    Await(upgrade);
    EXPECT_EQ(Items().ItemCapacity().Value(), now->totalInventorySlots);
    ExpectStoresMatchServer();

    upgrade = Items().UpgradeInventory(category);
    // The gold changes while the request is under way. Undoing the upgrade must end at the
    // server's amount, neither adding the price on top of it nor restoring the old balance.
    controls.SetCurrency(heroId, CurrencyBlueprint::Gold, now->upgradeGoldCost + 7);
    state.walletState->UpdateCurrency(ServerHero().Currency(CurrencyBlueprint::Gold));
    Await(upgrade);
    EXPECT_EQ(Items().ItemCapacity().Value(), now->totalInventorySlots);
    ExpectStoresMatchServer();

    Await(Items().UpgradeInventory(category));
    EXPECT_EQ(Gold(), 7);
    EXPECT_EQ(Items().ItemCapacity().Value(), next->totalInventorySlots);
    ExpectStoresMatchServer();

    EXPECT_TRUE(Items().UpgradeInventory(category).IsCompleted()) << "too little gold: nothing is sent";
}

TEST_F(Inventories, LocksOutliveTheSessionAndSurviveDamage) {
    // Damaged text counts as no locks and must not stop the load.
    preferences.SetString("LockedItems", "[\"no id\"");
    Load();
    for (const Guid id : {swordId, shieldId, swordId})
        Items().ToggleLock(id);
    // The sword was toggled twice and is unlocked again, so only the shield is saved.
    EXPECT_EQ(preferences.GetString("LockedItems"), "[\"" + shieldId.ToString() + "\"]");
    Load();
    EXPECT_TRUE(Items().IsItemLocked(shieldId));
    EXPECT_FALSE(Items().IsItemLocked(swordId));
}

} // namespace
} // namespace tolvaris
