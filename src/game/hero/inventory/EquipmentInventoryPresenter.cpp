/*
 * Runs the bag: it lists the active tab's items that are not worn, and carries out equipping,
 * selling, locking and upgrading. The active category and the sort mode decide what `UpdateItems`
 * sends to the view, while single changes in the store reach the view through
 * `OnCollectionChanged`. Equips and sales are predicted in the inventory state before the server
 * answers. Equips stay in `pendingEquips` while they wait, so that a refusal can be undone even
 * when other equips have followed.
 */
#include "game/hero/inventory/EquipmentInventoryPresenter.h"

#include "client/IGameClient.h"
#include "core/Arithmetic.h"
#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Preferences.h"
#include "game/hero/equipment/EquipmentAnswer.h"
#include "game/items/IItemPreviewManager.h"
#include "game/items/InventoryItemView.h"
#include "game/items/ItemSale.h"
#include "game/items/popups/FilterSellPopupPresenter.h"
#include "game/items/popups/ItemSelectedPopupPresenter.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/badges/IPipManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/hero/WalletState.h"
#include "game/ui/popups/ConfirmationPopupPresenter.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {
namespace {

constexpr std::string_view sortModeKey = "InventoryItemSort";
constexpr int sortModeCount = 3;

// Turns any number into a valid mode, since the stored preference may hold anything. Numbers
// outside the range become `None`: 3 does, and so does -1.
ItemSortMode ToSortMode(int value) {
    return value > 0 && value < sortModeCount ? static_cast<ItemSortMode>(value) : ItemSortMode::None;
}

// Sorts upwards because the view shows the last item first, so the strongest or rarest ends up on
// top. The second value of each pair breaks ties. `None` keeps the order of the store.
void Sort(std::vector<EvaluatedItemPtr>& items, ItemSortMode mode) {
    if (mode == ItemSortMode::ItemPower)
        std::ranges::sort(items, {}, [](const auto& item) { return std::pair(item->itemLevel, item->GetRarity()); });
    else if (mode == ItemSortMode::Rarity)
        std::ranges::sort(items, {}, [](const auto& item) { return std::pair(item->GetRarity(), item->itemLevel); });
}

} // namespace

EquipmentInventoryPresenter::EquipmentInventoryPresenter(Ref<IEquipmentInventoryView> view, ClientState& clientState,
                                                         IGameClient& client, IItemPreviewManager& itemPreviewManager,
                                                         IPopupManager& popupManager,
                                                         IAnalyticsManager& analyticsManager, Preferences& preferences)
    : view(view), client(client), clientState(clientState), inventoryState(*clientState.inventoryState),
      itemPreviewManager(itemPreviewManager), popupManager(popupManager), analyticsManager(analyticsManager),
      preferences(preferences), itemSortMode(ToSortMode(preferences.GetInt(sortModeKey))) {
    using Self = EquipmentInventoryPresenter;

    // The view is filled from the current state before any event is subscribed, since the
    // subscriptions report only later changes.
    RefreshItemCount();
    view->SetActiveTab(activeCategory);
    view->SetItemSortMode(itemSortMode);
    UpdateItems();

    subscriptions += view->itemClicked.Subscribe(this, &Self::OnItemClicked);
    subscriptions += view->itemHoldStarted.Subscribe(this, &Self::OnItemHoldStarted);
    subscriptions += view->itemHoldEnded.Subscribe(&itemPreviewManager, &IItemPreviewManager::Hide);
    subscriptions += view->sellAllClicked.Subscribe(this, &Self::OnSellAllClicked);
    subscriptions += view->sortClicked.Subscribe(this, &Self::OnSortClicked);
    subscriptions += view->updgradeCapacityClicked.Subscribe(this, &Self::UpgradeCapacity);
    subscriptions += view->equipmentTabClicked.Subscribe([this] { OnTabClicked(InventoryCategory::EquipmentItem); });
    subscriptions += view->resourcesTabClicked.Subscribe([this] { OnTabClicked(InventoryCategory::Resource); });
    subscriptions += view->questTabClicked.Subscribe([this] { OnTabClicked(InventoryCategory::QuestItem); });
    subscriptions +=
        inventoryState.InventoryItemsExclEquipped().collectionChanged.Subscribe(this, &Self::OnCollectionChanged);
}

void EquipmentInventoryPresenter::UpdatePips() {
    // The list has to be fetched before `ClearItems` empties the manager.
    std::vector<Guid> pipItems = clientState.pipManager->GetItems();
    clientState.pipManager->ClearItems();
    view->SetPipItems(std::move(pipItems));
}

void EquipmentInventoryPresenter::UpdateItems() {
    std::vector<EvaluatedItemPtr> items;
    for (const EvaluatedItemPtr& item : inventoryState.InventoryItemsExclEquipped())
        if (IsListed(item))
            items.push_back(item);
    Sort(items, itemSortMode);
    view->UpdateItems(items, GetCurrentCapacity());
}

void EquipmentInventoryPresenter::OnTabClicked(InventoryCategory category) {
    // Set before the calls below, because the list, the count and the capacity all depend on it.
    activeCategory = category;
    view->SetActiveTab(category);
    UpdateItems();
    RefreshItemCount();
}

void EquipmentInventoryPresenter::OnSortClicked() {
    // Steps through the modes in a circle: `None` is 0, `ItemPower` 1 and `Rarity` 2, and the 3
    // that follows is turned back into `None`.
    itemSortMode = ToSortMode(static_cast<int>(itemSortMode) + 1);
    preferences.SetInt(sortModeKey, static_cast<int>(itemSortMode));
    preferences.Save();
    view->SetItemSortMode(itemSortMode);
    UpdateItems();
}

void EquipmentInventoryPresenter::OnSellAllClicked() {
    // Quest items cannot be sold in bulk, so the button does nothing on their tab.
    if (activeCategory != InventoryCategory::QuestItem)
        Ignore(ShowFilterSellPopup(popupManager, activeCategory, clientState, client, analyticsManager, preferences));
}

void EquipmentInventoryPresenter::OnItemHoldStarted(IInventoryItemView* cell) {
    const EvaluatedItemPtr item = cell->Item();
    if (const EvaluatedItemPtr worn = WornInSlotOf(*item))
        itemPreviewManager.ShowWithComparison(item, worn);
    else
        itemPreviewManager.Show(item);
}

void EquipmentInventoryPresenter::OnItemClicked(IInventoryItemView* cell) {
    Ignore(ChooseItemAction(cell->Item()));
}

Task<> EquipmentInventoryPresenter::ChooseItemAction(EvaluatedItemPtr item) {
    using Result = ItemSelectedPopupPresenter::Result;

    const auto popup = co_await ShowItemSelected(popupManager, item, WornInSlotOf(*item), clientState);
    const Result result = co_await popup->WaitUntilDone();

    const Guid itemId = item->item->id;
    // While the popup was open, the item may have been sold, equipped or replaced by a reload. It
    // is therefore looked up again by id, and the choice is dropped unless it is still in the bag.
    if (!inventoryState.InventoryItemsExclEquipped().Contains(inventoryState.FindItem(itemId)))
        co_return;
    if (result == Result::Equip)
        co_await EquipItem(itemId);
    else if (result == Result::Sell)
        co_await SellItem(itemId);
    else if (result == Result::LockToggle)
        ToggleLock(itemId);
}

// Each side of a change counts only if it belongs to the active tab, so a new resource leaves the
// equipment cells as they are. A single item is not sorted into place: it joins at the end, which
// the view shows first, until `UpdateItems` next runs.
void EquipmentInventoryPresenter::OnCollectionChanged(const ListChange<EvaluatedItemPtr>& change) {
    if (change.IsSingleItem()) {
        // A refresh of the game data replaces each item with itself, which then keeps its cell.
        const bool isAdded = IsListed(change.newItem);
        if (IsListed(change.oldItem) && !(isAdded && (*change.newItem)->item->id == (*change.oldItem)->item->id))
            view->RemoveItem((*change.oldItem)->item->id);
        if (isAdded)
            view->AddOrUpdateItem(*change.newItem);
        view->RefreshEmptySlots(GetCurrentCapacity());
    } else {
        UpdateItems();
    }
    // Both branches may have brought in new cells, whose marks have to be worked out against what
    // is worn.
    view->RefreshItemStatus();
    RefreshItemCount();
}

Task<> EquipmentInventoryPresenter::EquipItem(Guid itemId) {
    analyticsManager.TrackFunnelEvent("item_equipped");
    // The prediction is made and recorded before the request goes out. A `std::list` is used
    // because its iterators stay valid while other equips are added and erased during the wait.
    const auto equip = pendingEquips.insert(pendingEquips.end(), PredictEquip(itemId));
    // Drops the entry however the coroutine ends, but only after `Reconcile` or `Undo` has used
    // it.
    const ScopeGuard answered([this, equip] { pendingEquips.erase(equip); });

    const auto response = co_await client.Hero().EquipItem(clientState.CurrentHeroId(), itemId);
    if (response.IsSuccessful())
        Reconcile(*equip, *response.result);
    else
        Undo(*equip);
}

// Finds what the equip pushed out by comparing the worn items before and after. One equip can
// displace several: a two-handed weapon may take the place of both a sword and a shield. The list
// before has to be a copy, as `EquipItem` changes the original.
EquipmentInventoryPresenter::PendingEquip EquipmentInventoryPresenter::PredictEquip(Guid itemId) {
    const std::vector<EvaluatedItemPtr> wornBefore = inventoryState.GetEquippedItems().Items();
    inventoryState.EquipItem(itemId);

    PendingEquip equip{.itemId = itemId};
    for (const EvaluatedItemPtr& item : wornBefore)
        if (!inventoryState.GetEquippedItems().Contains(item))
            equip.displaced.push_back(item->item->id);
    return equip;
}

void EquipmentInventoryPresenter::Reconcile(const PendingEquip& equip, const EquipmentChangeDto& change) {
    // Takes off what the server reports as removed before checking what it reports as worn, so
    // that leftovers do not hold a slot.
    EquipmentAnswer::ReconcileUnequipped(change, inventoryState);
    // An answer can succeed as a request and still name no equipped item; it is then treated like
    // a refusal.
    if (!change.equippedItem) {
        Log::Error("Failed to equip item: {}", equip.itemId.ToString());
        Undo(equip);
    } else if (const Guid id = *change.equippedItem;
               !inventoryState.GetEquippedItems().Contains(inventoryState.FindItem(id))) {
        // The server's word wins over the prediction: the item that it names is put on, even if
        // the player has meanwhile changed it here.
        inventoryState.EquipItem(id);
        Log::Error("Inconsistent prediction, item not yet equipped: {}", id.ToString());
    }
    EquipmentAnswer::ApplyActiveSkills(change, *clientState.skillsManager);
}

// Takes back a refused equip. Say A is worn, B replaces it and C replaces B: B holds {A} and C
// holds {B}. If B is refused, C's list becomes {A} and nothing worn changes; if C is refused as
// well, C comes off and A returns. Without a later equip, the item comes off first and its
// displaced items go back on.
void EquipmentInventoryPresenter::Undo(const PendingEquip& equip) {
    // A later equip has taken this item off already. Should that be refused too, it restores what this one would have.
    for (PendingEquip& later : pendingEquips) {
        if (std::erase(later.displaced, equip.itemId) > 0) {
            later.displaced.insert(later.displaced.end(), equip.displaced.begin(), equip.displaced.end());
            return;
        }
    }
    inventoryState.UnequipItem(equip.itemId);
    for (const Guid id : equip.displaced)
        inventoryState.EquipItem(id);
}

Task<> EquipmentInventoryPresenter::SellItem(Guid itemId) {
    analyticsManager.TrackFunnelEvent("sell_item");
    // The pointer is kept because the item leaves the inventory before the server answers, and
    // `SettleSale` still needs it then.
    const EvaluatedItemPtr item = inventoryState.FindItem(itemId);
    inventoryState.RemoveFromInventory(item);

    const auto response =
        co_await client.Inventory().SellItem(clientState.CurrentHeroId(), clientState.currentHero->inventoryId, itemId);
    SettleSale({item}, response, clientState);
}

void EquipmentInventoryPresenter::ToggleLock(Guid itemId) {
    inventoryState.ToggleLock(itemId);
    // Another tab may be active by now, or the item may have gone; then there is no cell to draw
    // again.
    if (const EvaluatedItemPtr item = inventoryState.FindItem(itemId); IsListed(item))
        view->AddOrUpdateItem(item);
}

Task<> EquipmentInventoryPresenter::UpgradeCapacity() {
    // Fixed before the first wait, so that the upgrade is bought for the tab whose price was
    // shown.
    const InventoryCategory category = activeCategory;
    const auto current = CurrentUpgrade();
    const auto next = clientState.blueprintProvider->GetInventoryUpgrade(category, WrapAdd(current->level, 1));
    const int cost = current->upgradeGoldCost;
    // A price of zero or less, or a next level with the id 0, means that there is nothing to buy,
    // so no popup opens.
    if (cost <= 0 || next->id == 0)
        co_return;

    const bool isTooDear = clientState.walletState->GetCurrentAmount(CurrencyBlueprint::Gold) < cost;
    const std::string title =
        fmt::format("Upgrade {} capacity?", category == InventoryCategory::EquipmentItem ? "Equipment" : "Resources");
    // The offer names the gain, not the new total: going from 30 slots to 40 reads as 10. The
    // price turns red when the gold does not cover it.
    const std::string message = fmt::format(
        "Do you want to add <color=green>{}</color> slots for <color={}>{} Gold</color>?",
        WrapSub(next->totalInventorySlots, current->totalInventorySlots), isTooDear ? "red" : "yellow", cost);
    const auto popup = co_await popupManager.ShowConfirmationPopup(title, message, "Yes", "No", isTooDear);
    const int capacityBefore = GetCurrentCapacity();
    const bool isConfirmed = co_await popup->WaitForResult();
    if (isConfirmed)
        co_await inventoryState.UpgradeInventory(category);

    RefreshItemCount();
    view->RefreshEmptySlots(GetCurrentCapacity());
    if (isConfirmed && GetCurrentCapacity() > capacityBefore)
        analyticsManager.TrackFunnelEvent("capacity_upgraded");
}

void EquipmentInventoryPresenter::RefreshItemCount() {
    // Stays 0 on the quest tab, which has no counter of its own.
    int count = 0;
    if (activeCategory == InventoryCategory::EquipmentItem)
        count = inventoryState.ItemCount().Value();
    else if (activeCategory == InventoryCategory::Resource)
        count = inventoryState.ResourceItemCount().Value();
    view->SetItemCount(count, GetCurrentCapacity());
    RefreshUpgradeButton();
}

void EquipmentInventoryPresenter::RefreshUpgradeButton() {
    // The category is tested first, so the quest tab never looks up an upgrade. Elsewhere the
    // button goes once the current level has no price.
    view->ShowUpgradeButton(activeCategory != InventoryCategory::QuestItem && CurrentUpgrade()->upgradeGoldCost > 0);
}

int EquipmentInventoryPresenter::GetCurrentCapacity() const {
    const bool isEquipment = activeCategory == InventoryCategory::EquipmentItem;
    return (isEquipment ? inventoryState.ItemCapacity() : inventoryState.ResourceItemCapacity()).Value();
}

BlueprintPtr<InventoryUpgradeBlueprint> EquipmentInventoryPresenter::CurrentUpgrade() const {
    // Equipment has its own progression track, and its level there picks the upgrade blueprint
    // that holds both the price and the slots.
    const ProgressionType track = activeCategory == InventoryCategory::EquipmentItem
                                      ? ProgressionType::Inventory_Equipment
                                      : ProgressionType::Inventory_Resources;
    const int level = clientState.progressionState->Get(track).level.Value();
    return clientState.blueprintProvider->GetInventoryUpgrade(activeCategory, level);
}

bool EquipmentInventoryPresenter::IsListed(const std::optional<EvaluatedItemPtr>& item) const {
    // Also false for an empty optional, which lets `OnCollectionChanged` pass either side of an
    // addition or a removal unchecked.
    return item && (*item)->item->category == activeCategory;
}

EvaluatedItemPtr EquipmentInventoryPresenter::WornInSlotOf(const EvaluatedItem& item) const {
    // Null both for an item without a blueprint and, through the lookup, for an empty slot;
    // `OnItemHoldStarted` then shows the item without a comparison.
    return item.blueprint ? inventoryState.GetCurrentlyEquippedItemBySlot(item.blueprint->slot) : nullptr;
}

} // namespace tolvaris
