/*
 * Draws the item popup with its cards and its equip, sell and lock buttons, and forwards their
 * clicks to the presenter's events. Whether the item is the worn one decides the comparison card,
 * the equip caption and whether selling is offered, while lock and equip state arrive through
 * separate setters.
 */
#include "game/items/popups/ItemSelectedPopupView.h"

#include "domain/items/EvaluatedItem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {

void ItemSelectedPopupView::OnLoaded() {
    subscriptions += equipButton->clicked.ForwardTo(equipClicked);
    subscriptions += sellButton->clicked.ForwardTo(sellClicked);
    subscriptions += lockButton->clicked.ForwardTo(lockClicked);
}

std::vector<Rect> ItemSelectedPopupView::ShownRects() const {
    std::vector<Rect> shown;
    // Goes two levels down, from the rows to their parts, and leaves out whatever is inactive or
    // has no RectTransform.
    for (const Ref<SceneObject>& row : Object().Children())
        if (row->IsActiveInHierarchy())
            for (const Ref<SceneObject>& part : row->Children()) {
                RectTransform* const rect = part->IsActiveInHierarchy() ? RectTransform::Of(*part) : nullptr;
                if (!rect)
                    continue;
                // With what stands out of it, such as the caption over a card's top edge.
                Rect box = rect->ScreenRect();
                // Grows the box to the union with its direct children: a card from y 100 to 300
                // with a caption from 290 to 320 counts as 100 to 320.
                for (const Ref<SceneObject>& inner : part->Children())
                    if (RectTransform* const within =
                            inner->IsActiveInHierarchy() ? RectTransform::Of(*inner) : nullptr)
                        box = {glm::min(box.min, within->ScreenRect().min),
                               glm::max(box.max, within->ScreenRect().max)};
                if (!box.IsEmpty())
                    shown.push_back(box);
            }
    return shown;
}

void ItemSelectedPopupView::ShowItems(const EvaluatedItem& item, const EvaluatedItem* otherItem) {
    // By id, since a reload of the inventory replaces the objects.
    const bool isWorn = otherItem && otherItem->item->id == item.item->id;
    // A worn item would otherwise be compared with itself, so it gets no second card.
    ShowCards(item, isWorn ? nullptr : otherItem);
    equipButton->SetActive(item.Category() == InventoryCategory::EquipmentItem);
    equipButton->SetLabel(isWorn ? "Unequip" : "Equip");
    // Worn items cannot be sold from here, so the button goes away entirely. The lock only
    // disables it, in SetItemLocked, so the two settings do not undo each other.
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
