/*
 * Draws one inventory cell, which is either filled by SetItem or emptied by Clear. The two undo
 * each other's changes to the button, the icons and the colours, so a cell can be reused in any
 * order. SetSlot, SetStatus and SetIsLocked each change their own marks independently.
 */
#include "game/items/InventoryItemView.h"

#include "domain/items/EvaluatedItem.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/art/lookups/ItemIcons.h"
#include "game/art/lookups/ItemImageLookup.h"
#include "game/items/ItemIcon.h"
#include "game/ui/widgets/HoldButton.h"

namespace tolvaris {

void InventoryItemView::OnLoaded() {
    subscriptions += button->clicked.ForwardTo(clicked);
    subscriptions += button->holdStarted.ForwardTo(holdStarted);
    subscriptions += button->holdEnded.ForwardTo(holdEnded);
}

// `newItem` must not be null, as it is read right after the move into `item`.
void InventoryItemView::SetItem(EvaluatedItemPtr newItem, bool spawnWithAnimation) {
    // Clear turns the button off, so a reused cell has to turn it on again.
    button->SetInteractable(true);
    item = std::move(newItem);
    // Only stacks show a count; equipment hides the label altogether.
    label->SetActive(item->stackItemBlueprint != nullptr);
    if (item->stackItemBlueprint)
        label->SetText(std::to_string(item->item->count));

    frameImage->SetColor(colorLookup->GetRarityColor(item->GetRarity()));
    backgroundImage->SetColor(Color::White());
    backgroundImage->SetSprite(itemImageLookup->GetRarityImage(item->GetRarity()));
    slotIcon->SetActive(false);
    icon->SetSprite(IconOrPlaceholder(Scenes(), *item, *itemImageLookup));
    icon->SetActive(true);
    if (spawnWithAnimation) {
        // Starts at half size and grows to full size, with OutBack overshooting slightly before it
        // settles. Without the animation the scale is not touched.
        tile->SetLocalScale(0.5f);
        TweenScale(tile, 1, spawnSeconds).SetEase(Ease::OutBack);
    }
}

void InventoryItemView::Clear() {
    button->SetInteractable(false);
    label->SetText({});
    frameImage->SetColor(emptyColor);
    backgroundImage->SetColor(emptyColor);
    // An empty cell has no rarity, so it borrows the Trash background and tints it with
    // emptyColor.
    backgroundImage->SetSprite(itemImageLookup->GetRarityImage(Rarity::Trash));
    icon->SetActive(false);
    slotIcon->SetActive(true);
    lockIcon->SetActive(false);
    item = nullptr;
}

void InventoryItemView::SetSlot(ItemSlot value) {
    slot = value;
    const Sprite picture = LoadItemIcon(Scenes(), itemImageLookup->GetSlotIconName(slot));
    // The lookup's own slot image stands in when the named icon does not load.
    slotIcon->SetSprite(picture ? picture : itemImageLookup->GetSlotImage(slot));
}

void InventoryItemView::SetStatus(bool higherItemPower, bool isUnequippable) {
    // The two marks exclude each other: with both flags true, only the unequippable mark shows.
    upgrade->SetActive(higherItemPower && !isUnequippable);
    unequippable->SetActive(isUnequippable);
}

void InventoryItemView::SetIsLocked(bool locked) {
    lockIcon->SetActive(locked);
}

} // namespace tolvaris
