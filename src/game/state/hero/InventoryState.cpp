/*
 * Keeps the hero's items in three lists that share the same evaluated objects, and derives the bag
 * counts, the capacities and the notice of a full bag from them. Changes to the equipped list or
 * to the list without equipped items lead to a recount, while a new track level sets the capacity.
 * Server data comes in through a full reload or through single additions and count updates. An
 * upgrade is shown before the server confirms it, and is taken back if it fails.
 */
#include "game/state/hero/InventoryState.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "domain/items/Equipping.h"
#include "domain/items/IItemEvaluator.h"
#include "engine/platform/Preferences.h"
#include "game/state/IAnnouncements.h"
#include "game/state/badges/IPipManager.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/storage/StoredJson.h"
#include "protocol/Conversions.h"

#include <algorithm>

namespace tolvaris {
namespace {

constexpr std::string_view lockedItemsKey = "LockedItems";
constexpr double secondsBetweenFullNotices = 15;
constexpr float fullNoticeDelay = 4;

// The list is searched for the object itself, not for its id. A list without it stays as it is, so
// a caller may try all three lists in turn.
void ReplaceIn(InventoryState::ItemList& list, const EvaluatedItemPtr& old, const EvaluatedItemPtr& replacement) {
    if (const auto found = std::ranges::find(list, old); found != list.end())
        list.Replace(static_cast<std::size_t>(found - list.begin()), replacement);
}

// Observers see the list empty before it is full again.
void Refill(InventoryState::ItemList& list, std::vector<EvaluatedItemPtr> items) {
    list.Clear();
    list.AddRange(std::move(items));
}

} // namespace

// The notice time starts 14 s in the past (1 - 15), so a bag that fills within the first second
// raises no notice.
InventoryState::InventoryState(const IItemEvaluator& itemEvaluator, ProgressionState& progressionState,
                               const IBlueprintProvider& blueprintProvider, IGameClient& client,
                               std::int64_t localHeroId, std::int64_t inventoryId, WalletState& walletState,
                               IAnnouncements& announcements, IPipManager& pipManager, HeroClass localHeroClass,
                               Preferences& preferences)
    : itemEvaluator(itemEvaluator), progressionState(progressionState), blueprintProvider(blueprintProvider),
      client(client), localHeroId(localHeroId), inventoryId(inventoryId), walletState(walletState),
      announcements(announcements), pipManager(pipManager), localHeroClass(localHeroClass), preferences(preferences),
      lastInventoryFullNotify(UtcNow().AddSeconds(1 - secondsBetweenFullNotices)),
      lockedItems(ReadStoredJson<std::vector<Guid>>(preferences.GetString(lockedItemsKey))) {
    subscriptions += inventoryItemsExclEquipped.collectionChanged.Subscribe([this] { OnChange(); });
    subscriptions += equippedItems.collectionChanged.Subscribe([this] { OnChange(); });
    for (Bag* bag : {&equipment, &resources})
        subscriptions += progressionState.Get(bag->track).level.Subscribe([this, bag] { UpdateCapacity(*bag); });
}

// Answers the object that the lists hold now, which lets callers pass in an older evaluation of
// the same item.
EvaluatedItemPtr InventoryState::FindItem(Guid itemId) const {
    const auto found = std::ranges::find(inventoryItems, itemId, [](const auto& item) { return item->item->id; });
    return found == inventoryItems.end() ? nullptr : *found;
}

EvaluatedItemPtr InventoryState::EquipItem(Guid itemId) {
    const EvaluatedItemPtr item = FindItem(itemId);
    // An item without a blueprint has no slot to go to.
    if (!item || !item->blueprint) {
        Log::Error("Cannot equip {}: the inventory holds no such equipment", itemId.ToString());
        return nullptr;
    }

    // Kept for the answer, before the slot is cleared. An item that is worn already is its own
    // predecessor: it is taken off, put on again and answered.
    EvaluatedItemPtr previous = GetCurrentlyEquippedItemBySlot(item->blueprint->slot);
    {
        // Both items are in the bag for a moment, which must not pass for the bag filling up.
        const auto swapping = ScopedFlag(isSwapping);
        // The item of the same slot goes back to the bag first, then whatever held the other hand.
        UnequipItem(previous);
        // Goes over a copy, because unequipping changes the list.
        for (const EvaluatedItemPtr& worn : std::vector(equippedItems.Items()))
            if (TakesOff(*item->blueprint, *worn->blueprint))
                UnequipItem(worn);
        equippedItems.Add(item);
    }
    // Runs after the flag has fallen, so this removal brings the one recount of the finished swap.
    // With 39 of 40 places taken, the old item makes it 40 for a moment, and the count that is
    // seen is 39 again.
    inventoryItemsExclEquipped.Remove(item);
    // Comes after the unequipping, which would clear this pip again if the old item had the same
    // skill.
    if (item->blueprint->skillId != 0)
        pipManager.AddSkill(item->blueprint->skillId);
    return previous;
}

EvaluatedItemPtr InventoryState::EquipItem(const EvaluatedItemPtr& item) {
    return item ? EquipItem(item->item->id) : nullptr;
}

bool InventoryState::UnequipItem(Guid itemId) {
    const EvaluatedItemPtr item = FindItem(itemId);
    if (!RemoveFromEquipment(item))
        return false;
    inventoryItemsExclEquipped.Add(item);
    return true;
}

bool InventoryState::UnequipItem(const EvaluatedItemPtr& item) {
    return item && UnequipItem(item->item->id);
}

// Leaves the item out of the bag: unequipping puts it there afterwards, removal does not. Null is
// in no list and gives false.
bool InventoryState::RemoveFromEquipment(const EvaluatedItemPtr& item) {
    if (!equippedItems.Remove(item))
        return false;
    if (item->blueprint->skillId != 0)
        pipManager.ClearSkill(item->blueprint->skillId);
    return true;
}

void InventoryState::AddToInventory(InventoryItemPtr item) {
    AddToInventory(Evaluate(std::move(item)));
}

void InventoryState::AddToInventory(EvaluatedItemPtr item) {
    if (FindItem(item->item->id))
        return;
    // The full list comes first, so that whoever reacts to the bag's change can already find the
    // item by its id.
    inventoryItems.Add(item);
    inventoryItemsExclEquipped.Add(item);
    OnAdded(item);
}

void InventoryState::AddToInventory(const InventoryItemList& items) {
    std::vector<EvaluatedItemPtr> added;
    for (const InventoryItemPtr& item : items)
        if (!FindItem(item->id))
            added.push_back(Evaluate(item));
    if (added.empty())
        return;
    // The whole batch is in both lists before the first `itemAdded`, so a handler can find the
    // later items too.
    inventoryItems.AddRange(added);
    inventoryItemsExclEquipped.AddRange(added);
    for (const EvaluatedItemPtr& item : added)
        OnAdded(item);
}

void InventoryState::OnAdded(const EvaluatedItemPtr& item) {
    // Raised before the comparison: if a handler equips the item at once, its own level stands in
    // the slot and no pip is set.
    itemAdded.Raise(item);
    if (IsImprovement(*item))
        pipManager.AddItem(item->item->id);
}

// An equal level is no improvement, and an empty slot counts as 0. Beside a two-handed weapon of
// level 30, an offhand item needs level 31.
bool InventoryState::IsImprovement(const EvaluatedItem& item) const {
    return item.blueprint && item.blueprint->CanBeEquippedByHeroClass(localHeroClass) &&
           GetCurrentPowerForSlot(item.blueprint->slot) < item.itemLevel;
}

// The new count is written into the held item, and the old one decides on the event: 5 to 8 raises
// `itemUpdated`, 8 to 5 does not. The bags count entries rather than units, so neither needs a
// recount.
void InventoryState::UpdateItemsInInventory(const InventoryItemList& items) {
    for (const InventoryItemPtr& update : items) {
        const EvaluatedItemPtr held = FindItem(update->id);
        // Only a stack can be empty. An unknown item with count 0 that is no stack is still added.
        const bool isEmptyStack = update->count == 0 && update->stackItemBlueprintId != 0;
        if (held && update->count == 0)
            RemoveFromInventory(held);
        else if (!held && !isEmptyStack)
            AddToInventory(update);
        else if (held && std::exchange(held->item->count, update->count) < update->count)
            itemUpdated.Raise(held);
    }
}

void InventoryState::RemoveFromInventory(const EvaluatedItemPtr& item) {
    // Looked up again by id, since the lists would not recognise an older object. An unknown item
    // gives null, and nothing is removed.
    const EvaluatedItemPtr held = item ? FindItem(item->item->id) : nullptr;
    inventoryItems.Remove(held);
    inventoryItemsExclEquipped.Remove(held);
    RemoveFromEquipment(held);
}

Task<> InventoryState::TryRefresh() {
    const int interval = blueprintProvider.GetConfig("inventory.refresh_time")->GetValue(0, 10);
    // Only a successful reload sets the time, so a failed one may be repeated at once. With an
    // interval of 10, a reload exactly 10 minutes old still counts as recent.
    if (lastRefresh != DateTime::MinValue() && (UtcNow() - lastRefresh).TotalMinutes() <= interval)
        co_return;
    co_await Refresh();
}

Task<> InventoryState::Refresh() {
    // Both go out together, so that no other call's answer falls between the two: a reward applied in between would
    // be undone by the older bag.
    Task<Response<InventoryDto>> asked = client.Inventory().GetInventory(inventoryId);
    Task<Response<std::vector<Guid>>> askedEquipped = client.Hero().GetEquippedItemIds(localHeroId);
    const auto inventory = co_await asked;
    const auto equippedIds = co_await askedEquipped;
    // Without the equipped ids the items could not be divided between the two lists, so one
    // failure discards both answers.
    if (!inventory.IsSuccessful() || !equippedIds.IsSuccessful())
        co_return;

    // Refilling a full inventory must not announce it as newly full.
    lastInventoryFullNotify = lastRefresh = UtcNow();
    Reload(ToDomain(*inventory.result).items, *equippedIds.result);
}

// Divides the server's items between bag and equipment. It raises no `itemAdded` and leaves the
// pips alone.
void InventoryState::Reload(const InventoryItemList& items, const std::vector<Guid>& equippedIds) {
    std::vector<EvaluatedItemPtr> carried;
    for (const InventoryItemPtr& item : items)
        carried.push_back(Evaluate(item));
    // Must come first, because the equipped ids are looked up in this list. Until the last refill
    // below, the other two lists still hold the old objects.
    Refill(inventoryItems, carried);

    std::vector<EvaluatedItemPtr> equipped;
    for (const Guid id : equippedIds) {
        const EvaluatedItemPtr item = FindItem(id);
        // The order of the tests matters: an item without a blueprint is not erased and so stays
        // in the bag. An id that is listed twice finds nothing to erase the second time, and is
        // logged.
        if (item && item->blueprint && std::erase(carried, item) > 0)
            equipped.push_back(item);
        else
            Log::Error("Equipped item {} is not among the inventory's equipment", id.ToString());
    }
    Refill(equippedItems, std::move(equipped));
    Refill(inventoryItemsExclEquipped, std::move(carried));
}

Task<> InventoryState::UpgradeInventory(InventoryCategory category) {
    Bag& bag = category == InventoryCategory::EquipmentItem ? equipment : resources;
    const auto current = blueprintProvider.GetInventoryUpgrade(category, progressionState.Get(bag.track).level.Value());
    const auto next = blueprintProvider.GetInventoryUpgrade(category, WrapAdd(current->level, 1));
    // Held by reference, because the amount is read again after the server's answer.
    const ReactiveProperty<int>& gold = walletState.Get(CurrencyBlueprint::Gold).amount;
    const int goldBefore = gold.Value();
    // A cost of 0 or less means that this level cannot be upgraded, and a next upgrade with id 0
    // that there is none.
    if (current->upgradeGoldCost <= 0 || goldBefore < current->upgradeGoldCost || next->id == 0)
        co_return;

    const int predictedGold = goldBefore - current->upgradeGoldCost;
    // Gold and capacity change before the request goes out, so the screens need not wait for the
    // answer.
    walletState.UpdateCurrency({CurrencyBlueprint::Gold, predictedGold, UtcNow()});
    bag.capacity.Set(next->totalInventorySlots);

    // The purchase names the current level's upgrade, not the next one.
    const auto response = co_await client.Inventory().PurchaseInventoryUpgrade(localHeroId, current->id);
    if (response.IsSuccessful()) {
        walletState.UpdateCurrency(ToDomain(*response.result->currencyChange));
        // A new level sets the capacity again through the subscription from the constructor.
        progressionState.UpdateProgression(ToDomain(*response.result->progression));
        co_return;
    }
    // Any other amount came from the server meanwhile, and is right as it stands.
    if (gold.Value() == predictedGold)
        walletState.UpdateCurrency({CurrencyBlueprint::Gold, goldBefore, UtcNow()});
    // Worked out from the level instead of restoring the old number, as the level may have changed
    // during the wait.
    UpdateCapacity(bag);
}

Task<> InventoryState::NotifyInventoryFull(float delay) {
    if ((UtcNow() - lastInventoryFullNotify).TotalSeconds() <= secondsBetweenFullNotices)
        co_return;
    // Set before the wait, so that a second call during the delay is dropped.
    lastInventoryFullNotify = UtcNow();
    co_await Delay(delay);
    announcements.AddAnnouncement(
        {.message = "Inventory Full!", .messageType = AnnouncementMessageType::Warning, .tweenType = Ease::OutCubic});
}

void InventoryState::OnChange() {
    if (isSwapping)
        return;
    // Both are counted before the test, since `||` would skip the second bag whenever the first
    // had filled.
    const bool equipmentFilled = Recount(equipment);
    const bool resourcesFilled = Recount(resources);
    if (equipmentFilled || resourcesFilled)
        Ignore(NotifyInventoryFull(fullNoticeDelay));
}

// Fullness is read before the new count is set, so only the step to full is reported: 39 to 40 of
// 40 is, 40 to 41 is not.
bool InventoryState::Recount(Bag& bag) {
    const bool wasFull = bag.IsFull();
    const auto categoryOf = [](const EvaluatedItemPtr& item) { return item->item->category; };
    bag.count.Set(static_cast<int>(std::ranges::count(inventoryItemsExclEquipped, bag.category, categoryOf)));
    return bag.IsFull() && !wasFull;
}

void InventoryState::UpdateCapacity(Bag& bag) {
    const int level = progressionState.Get(bag.track).level.Value();
    bag.capacity.Set(blueprintProvider.GetInventoryUpgrade(bag.category, level)->totalInventorySlots);
}

EvaluatedItemPtr InventoryState::GetCurrentlyEquippedItemBySlot(ItemSlot slot) const {
    const auto found = std::ranges::find(equippedItems, slot, [](const auto& item) { return item->blueprint->slot; });
    return found == equippedItems.end() ? nullptr : *found;
}

EvaluatedItemPtr InventoryState::GetEquippedTwoHandedWeapon() const {
    const EvaluatedItemPtr weapon = GetCurrentlyEquippedItemBySlot(ItemSlot::Weapon);
    return weapon && weapon->blueprint->IsTwoHanded() ? weapon : nullptr;
}

// Only the offhand slot falls back on another: with a two-handed weapon of level 30 and no offhand
// item it gives 30.
int InventoryState::GetCurrentPowerForSlot(ItemSlot slot) const {
    EvaluatedItemPtr item = GetCurrentlyEquippedItemBySlot(slot);
    if (!item && slot == ItemSlot::Offhand)
        item = GetEquippedTwoHandedWeapon();
    return item ? item->itemLevel : 0;
}

// The item counts itself when it is worn. With three pieces equipped, each of them gives 3, and so
// does a fourth in the bag.
int InventoryState::GetEquippedSetItemCount(const EvaluatedItem& item) const {
    if (!item.blueprint || item.blueprint->setId == 0)
        return 0;
    const auto isOfSet = [&](const auto& other) { return other->set && other->set->id == item.blueprint->setId; };
    return static_cast<int>(std::ranges::count_if(equippedItems, isOfSet));
}

bool InventoryState::IsItemLocked(Guid id) const {
    return std::ranges::find(lockedItems, id) != lockedItems.end();
}

void InventoryState::ToggleLock(Guid id) {
    // Nothing erased means that the id was not locked, so it is added. The whole list is stored
    // each time.
    if (std::erase(lockedItems, id) == 0)
        lockedItems.push_back(id);
    preferences.SetString(lockedItemsKey, Json::Serialize(lockedItems));
}

void InventoryState::OnBlueprintsRefreshed() {
    // Goes over a copy, because the replacements change the list. The same new object goes into
    // each list that held the old one, as later removals look for that object.
    for (const EvaluatedItemPtr& old : std::vector(inventoryItems.Items())) {
        const EvaluatedItemPtr fresh = Evaluate(old->item);
        for (ItemList* list : {&inventoryItems, &inventoryItemsExclEquipped, &equippedItems})
            ReplaceIn(*list, old, fresh);
    }
    // The levels have not changed here, so their subscriptions would not bring in the new
    // capacities.
    UpdateCapacity(equipment);
    UpdateCapacity(resources);
}

EvaluatedItemPtr InventoryState::Evaluate(InventoryItemPtr item) const {
    return std::make_shared<const EvaluatedItem>(itemEvaluator.Evaluate(std::move(item)));
}

} // namespace tolvaris
