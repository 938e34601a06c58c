/*
 * Finds the visuals of a hero's equipment by going from each item to its blueprint and from there
 * to the visual it names. The results keep the items' order, but there may be fewer of them.
 */
#include "game/art/heroes/ItemVisualsCollection.h"

#include "domain/Blueprints.h"
#include "domain/items/InventoryItem.h"

namespace tolvaris {

std::vector<ItemVisualInstance> ItemVisualsCollection::GetVisualsFromItems(const InventoryItemList& equippedItems,
                                                                           HeroClass heroClass) const {
    std::vector<ItemVisualInstance> visuals;
    for (const InventoryItemPtr& item : equippedItems) {
        // Checked inside the loop, so an empty list works without game data.
        if (!blueprintProvider)
            throw InvalidOperationError("The item visuals have not been given the game data.");
        if (!item)
            continue;
        const auto blueprint = blueprintProvider->Get(item->blueprintId);
        // An item whose blueprint names no visual, or one that is not found, is left out without
        // an error.
        if (auto visual = blueprint->visual.empty() ? nullptr : GetTyped(blueprint->visual))
            visuals.push_back({std::move(visual), item, heroClass});
    }
    return visuals;
}

} // namespace tolvaris
