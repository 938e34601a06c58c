/*
 * Tries the item's own icon first. The slot is read only when a blueprint exists, so a stack may
 * return an empty sprite.
 */
#include "game/items/ItemIcon.h"

#include "domain/items/EvaluatedItem.h"
#include "game/art/lookups/ItemIcons.h"
#include "game/art/lookups/ItemImageLookup.h"

namespace tolvaris {

Sprite IconOrPlaceholder(SceneManager& scenes, const EvaluatedItem& item, const ItemImageLookup& images) {
    const Sprite icon = LoadItemIcon(scenes, item.Icon());
    return icon || !item.blueprint ? icon : images.GetSlotImage(item.blueprint->slot);
}

} // namespace tolvaris
