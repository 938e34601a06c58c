/*
 * Fills one toast's name, icon, colours and amount from the values it is given.
 */
#include "game/items/loot/LootedItemView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tolvaris {

void LootedItemView::SetupItem(const std::string& name, const Sprite& icon, Color rarityColor, int amount,
                               bool counted) {
    itemName->SetText(name);
    itemName->SetColor(rarityColor);
    itemIcon->SetSprite(icon);
    itemFrame->SetColor(rarityColor);
    itemBanner->SetColor(rarityColor);
    itemAmount->SetText(std::to_string(amount));
    // An amount of 1 shows only when `counted`; 0 or less stays hidden even then.
    itemAmount->SetActive(amount > 1 || (counted && amount > 0));
}

} // namespace tolvaris
