/*
 * Answers questions about an evaluated item by picking the source that holds the value: the stack
 * record, the equipment record or the owned item.
 */
#include "domain/items/EvaluatedItem.h"

#include "core/Enum.h"

namespace tolvaris {

std::string EvaluatedItem::Icon() const {
    if (blueprint)
        return blueprint->icon;
    return stackItemBlueprint ? stackItemBlueprint->icon : std::string();
}

std::string EvaluatedItem::Description() const {
    return stackItemBlueprint ? stackItemBlueprint->description : std::string();
}

Rarity EvaluatedItem::GetRarity() const {
    // A stack takes its record's rarity, whatever the owned item carries.
    return stackItemBlueprint ? stackItemBlueprint->rarity : item->rarity;
}

InventoryCategory EvaluatedItem::Category() const {
    return item->category;
}

int EvaluatedItem::GoldValue() const {
    // 20 pieces at 3 gold give 60; equipment at 3 gold and item level 15 gives 45. The count is
    // cut to 32 bits before the wrapping product.
    return stackItemBlueprint ? WrapMul(stackItemBlueprint->goldValue, static_cast<int>(item->count))
                              : WrapMul(blueprint->goldValue, itemLevel);
}

std::string EvaluatedItem::ToString() const {
    const std::string details = stackItemBlueprint ? fmt::format("{}/{}", item->count, stackItemBlueprint->stackSize)
                                                   : fmt::format("ILVL:{} {} {} {}", itemLevel, EnumName(item->rarity),
                                                                 EnumName(blueprint->slot), finalStats.ToString());
    return fmt::format("{} {} {}", modifiedName, EnumName(Category()), details);
}

} // namespace tolvaris
