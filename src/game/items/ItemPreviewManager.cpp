/*
 * Opens item previews through the tooltip manager, finding the equipped counterpart by slot where
 * asked.
 */
#include "game/items/ItemPreviewManager.h"

#include "game/state/hero/InventoryState.h"

namespace tolvaris {

void ItemPreviewManager::ShowWithComparison(EvaluatedItemPtr selectedItem, EvaluatedItemPtr currentItem) {
    currentItemPreview = tooltipManager.ShowItemPreview(std::move(selectedItem), std::move(currentItem));
}

void ItemPreviewManager::ShowWithComparisonToCurrentlyEquipped(EvaluatedItemPtr selectedItem) {
    // Read before selectedItem is moved from. An item without a blueprint has no slot and asks for
    // None.
    const ItemSlot slot = selectedItem->blueprint ? selectedItem->blueprint->slot : ItemSlot::None;
    ShowWithComparison(std::move(selectedItem), inventoryState.GetCurrentlyEquippedItemBySlot(slot));
}

} // namespace tolvaris
