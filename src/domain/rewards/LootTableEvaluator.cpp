/*
 * Turns a loot table into items by weighted random draws. Roll starts RollTable at depth 0, which
 * draws the number of picks and calls RollItems for each; an entry there gives a stack, a piece of
 * equipment or rolls of another table, which lead back to RollTable. All of them append to one
 * list and share one generator, so moving a draw changes everything rolled after it.
 */
#include "domain/rewards/LootTableEvaluator.h"

#include "domain/blueprints/EncounterBlueprints.h"
#include "domain/blueprints/ItemBlueprints.h"
#include "domain/provider/IBlueprintProvider.h"
#include "domain/random/RandomExtensions.h"

#include <algorithm>

namespace tolvaris {

namespace {

/// Far beyond any designed nesting: only tables that refer to each other get here.
constexpr int maxDepth = 64;

// The added 1 makes the maximum reachable: 2 to 4 draws from 2, 3 and 4.
int RollAmount(const LootTableEntryBlueprint& entry, SeededRandom& random) {
    return random.Next(entry.minAmount, WrapAdd(entry.maxAmount, 1));
}

} // namespace

LootTableError::LootTableError(Id<LootTableBlueprint> lootTableId, int level)
    : Error(fmt::format("Loot table {}, level {}", lootTableId, level)) {}

InventoryItemList LootTableEvaluator::Roll(Id<LootTableBlueprint> lootTableId, SeededRandom& random, int level) const {
    InventoryItemList items;
    RollTable(lootTableId, random, level, 0, items);
    return items;
}

void LootTableEvaluator::RollTable(Id<LootTableBlueprint> lootTableId, SeededRandom& random, int level, int depth,
                                   InventoryItemList& items) const {
    try {
        if (depth > maxDepth)
            throw InvalidOperationError("Loot tables are nested too deeply");
        const auto entries = provider.GetLootTableEntries(lootTableId);
        // The index itself is the number of picks. Weights 1 and 3 mean no pick in one case out of
        // four and one pick in the other three.
        const int picks = RandomExtensions::IndexFromWeightList(random, provider.Get(lootTableId)->numItemsWeights);
        for (int pick = 0; pick < picks; ++pick)
            RollItems(entries, random, level, depth, items);
    } catch (const InvalidOperationError&) {
        // LootTableError is not an InvalidOperationError, so the outer tables do not catch and
        // wrap it again.
        std::throw_with_nested(LootTableError(lootTableId, level));
    }
}

void LootTableEvaluator::RollItems(const BlueprintList<LootTableEntryBlueprint>& entries, SeededRandom& random,
                                   int level, int depth, InventoryItemList& items) const {
    // Without this return the weighted choice would throw on the empty list, as its total is 0.
    if (entries.empty())
        return;
    const LootTableEntryBlueprint& entry =
        *RandomExtensions::ItemInWeightedList(random, entries, &LootTableEntryBlueprint::weight);
    // The order decides when an entry has several ids set: a table reference wins over a stack,
    // and a stack over an item.
    if (entry.lootTableReference != 0) {
        // The amount is drawn once, before the first nested roll.
        for (int rolls = RollAmount(entry, random); rolls > 0; --rolls)
            RollTable(entry.lootTableReference, random, level, depth + 1, items);
    } else if (entry.stackItem != 0) {
        items.push_back(
            InventoryItem::CreateFromStackBlueprint(*provider.Get(entry.stackItem), RollAmount(entry, random)));
    } else if (entry.item != 0) {
        items.push_back(RollEquipment(entry, random, level));
    } else {
        throw InvalidOperationError(fmt::format("Invalid loot table entry {}", entry.id));
    }
}

InventoryItemPtr LootTableEvaluator::RollEquipment(const LootTableEntryBlueprint& entry, SeededRandom& random,
                                                   int level) const {
    const auto blueprint = provider.Get(entry.item);
    // An item with a required level of its own takes its first listed rarity; the entry's rarity
    // counts only for the others.
    const Rarity rarity = blueprint->requiredLevel != 0 ? At(blueprint->rarities, 0) : entry.generatedItemRarity;

    // This must be a copy, since the filter below removes modifiers that do not allow the rarity
    // and the shared record has to stay as it is.
    auto candidates = blueprint->possibleModifiers;
    std::erase_if(candidates, [&](auto id) { return std::ranges::count(provider.Get(id)->rarities, rarity) == 0; });
    Id<ItemModifierBlueprint> modifierId;
    // With no candidate left nothing is drawn here, and the id stays at its default.
    if (!candidates.empty())
        modifierId = At(candidates, random.Next() % std::ssize(candidates));

    InventoryItemPtr item = InventoryItem::CreateFromBlueprint(*blueprint, level, rarity, modifierId);
    // The entry's id stands even when its record is missing.
    item->blueprintId = entry.item;
    // Drawn after the modifier; swapping the two would change both.
    item->seed = random.Next();
    return item;
}

} // namespace tolvaris
