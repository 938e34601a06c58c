/*
 * Shows worn items in one cell per slot and passes the cells' clicks and holds on as its own
 * events. `OnLoaded` builds the map from slot to cell that all later drawing relies on, so it has
 * to run before items arrive. Drawing goes through `ShowIn`, which also sets the lock.
 */
#include "game/hero/equipment/EquippedItemsView.h"

#include "core/Enum.h"
#include "core/Log.h"
#include "game/items/InventoryItemView.h"
#include "game/state/hero/InventoryState.h"

namespace tolvaris {

void EquippedItemsView::OnLoaded() {
    for (const ItemSlotEntry& entry : itemViewEntries) {
        InventoryItemView* const cell = entry.view;
        itemViews[entry.slot] = cell;
        cell->SetSlot(entry.slot);
        cell->Clear();
        subscriptions += cell->clicked.Subscribe([this, cell] { itemClicked.Raise(cell); });
        subscriptions += cell->holdStarted.Subscribe([this, cell] { itemHoldStarted.Raise(cell); });
        subscriptions += cell->holdEnded.Subscribe([this, cell] { itemHoldEnded.Raise(cell); });
    }
}

void EquippedItemsView::UpdateItems(const std::vector<EvaluatedItemPtr>& items) {
    // Clearing comes first, so that slots for which the list has no item end up empty.
    for (const ItemSlotEntry& entry : itemViewEntries)
        entry.view->Clear();
    for (const EvaluatedItemPtr& item : items)
        AddOrUpdateItem(item);
}

void EquippedItemsView::AddOrUpdateItem(const EvaluatedItemPtr& item) {
    // An item without a blueprint has no known slot and is looked up under `None`.
    ShowIn(item->blueprint ? item->blueprint->slot : ItemSlot::None, item);
    if (item->blueprint && item->blueprint->IsTwoHanded())
        ShowIn(ItemSlot::Offhand, item);
}

void EquippedItemsView::RemoveItem(ItemSlot slot) {
    if (InventoryItemView* const cell = CellOf(slot))
        cell->Clear();

    // A weapon in the offhand cell is the second picture of a two-handed one, so it goes together
    // with the weapon. A shield there has another slot and stays.
    InventoryItemView* const offhand = slot == ItemSlot::Weapon ? CellOf(ItemSlot::Offhand) : nullptr;
    if (offhand && offhand->Item() && offhand->Item()->blueprint->slot == ItemSlot::Weapon)
        offhand->Clear();
}

InventoryItemView* EquippedItemsView::CellOf(ItemSlot slot) const {
    // `find` keeps an unknown slot from adding an empty entry to the map.
    const auto found = itemViews.find(slot);
    return found == itemViews.end() ? nullptr : found->second.Get();
}

void EquippedItemsView::ShowIn(ItemSlot slot, const EvaluatedItemPtr& item) {
    InventoryItemView* const cell = CellOf(slot);
    if (!cell) {
        Log::Error("No cell shows the slot {} of {}", EnumName(slot), item->Name());
        return;
    }
    cell->SetItem(item, false);
    cell->SetIsLocked(inventoryState && inventoryState->IsItemLocked(item->item->id));
}

} // namespace tolvaris
