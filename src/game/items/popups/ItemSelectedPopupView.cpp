#include "game/items/popups/ItemSelectedPopupView.h"

#include "domain/items/EvaluatedItem.h"
#include "engine/ui/Label.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {

void ItemSelectedPopupView::OnLoaded() {
    subscriptions += equipButton->clicked.ForwardTo(equipClicked);
    subscriptions += sellButton->clicked.ForwardTo(sellClicked);
    subscriptions += lockButton->clicked.ForwardTo(lockClicked);
}

void ItemSelectedPopupView::ShowItems(const EvaluatedItem& item, const EvaluatedItem* otherItem) {
    // By id, since a reload of the inventory replaces the objects.
    const bool isWorn = otherItem && otherItem->item->id == item.item->id;
    ShowCards(item, isWorn ? nullptr : otherItem);
    equipButton->SetActive(item.Category() == InventoryCategory::EquipmentItem);
    equipButton->SetLabel(isWorn ? "Unequip" : "Equip");
    sellButton->SetActive(!isWorn);
    sellPriceLabel->SetText(fmt::format("{} Gold", item.GoldValue()));
}

void ItemSelectedPopupView::SetItemLocked(bool locked) {
    lockButton->SetLabel(locked ? "Unlock" : "Lock");
    sellButton->SetInteractable(!locked);
}

bool ItemSelectedPopupView::EquipInteractable() const {
    return equipButton->Interactable();
}

void ItemSelectedPopupView::SetEquipInteractable(bool interactable) {
    equipButton->SetInteractable(interactable);
}

} // namespace tolvaris
