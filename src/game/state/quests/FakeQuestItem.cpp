/*
 * Turns an objective's own texts, icon and rarity into a stack item whose blueprint is built on
 * the spot and not looked up in the game data, so a step of progress can pass through the loot
 * display.
 */
#include "game/state/quests/FakeQuestItem.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "domain/Blueprints.h"
#include "domain/items/EvaluatedItem.h"
#include "domain/items/InventoryItem.h"
#include "domain/player/QuestState.h"

namespace tolvaris {

EvaluatedItemPtr CreateFakeQuestItem(const QuestObjectiveBlueprint& objective, const QuestStateUpdate& update) {
    // A position without a string gives an empty text, so an objective with a single string still
    // gets its name and merely lacks a description.
    const auto text = [&](int index) { return HasIndex(objective.strings, index) ? At(objective.strings, index) : ""; };

    const auto kind = std::make_shared<StackItemBlueprint>();
    kind->category = InventoryCategory::QuestItem;
    kind->name = text(0);
    kind->description = text(2);
    // Item cells put the folder in front again.
    kind->icon = ReplaceAll(objective.icon, "ItemIcons/", "");
    kind->rarity = objective.GetRarity();
    kind->stackSize = objective.values.empty() ? 0 : objective.values.front();

    const auto evaluated = std::make_shared<EvaluatedItem>();
    evaluated->modifiedName = kind->name;
    evaluated->stackItemBlueprint = kind;
    evaluated->item = std::make_shared<InventoryItem>(
        InventoryItem{.category = InventoryCategory::QuestItem, .count = update.progressChange});
    return evaluated;
}

} // namespace tolvaris
