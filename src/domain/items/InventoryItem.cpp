/*
 * Builds owned items from game data records and eases the level they ask of a hero. Both factories
 * leave the fields they do not set, such as the seed, at their defaults.
 */
#include "domain/items/InventoryItem.h"

#include "domain/blueprints/ItemBlueprints.h"

#include <algorithm>

namespace tolvaris {

int InventoryItem::GetRequiredLevel() const {
    // Rolled level 10 asks for 8; levels 2 and 3 both ask for 1.
    return std::max(WrapSub(requiredLevel, 2), 1);
}

InventoryItemPtr InventoryItem::CreateFromStackBlueprint(const StackItemBlueprint& blueprint, int count) {
    auto stack = std::make_shared<InventoryItem>();
    stack->id = Guid::NewGuid();
    stack->category = blueprint.category;
    stack->rarity = blueprint.rarity;
    stack->stackItemBlueprintId = blueprint.id;
    stack->count = count;
    return stack;
}

InventoryItemPtr InventoryItem::CreateFromBlueprint(const ItemBlueprint& blueprint, int level, Rarity rarity,
                                                    Id<ItemModifierBlueprint> modifierId) {
    auto item = std::make_shared<InventoryItem>();
    item->id = Guid::NewGuid();
    // A record with 0 takes the passed level.
    item->requiredLevel = blueprint.requiredLevel != 0 ? blueprint.requiredLevel : level;
    item->category = blueprint.category;
    item->rarity = rarity;
    item->blueprintId = blueprint.id;
    item->count = 1;
    item->modifierId = modifierId;
    return item;
}

} // namespace tolvaris
