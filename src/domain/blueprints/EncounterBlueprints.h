#pragma once

#include "domain/Enums.h"
#include "domain/blueprints/BlueprintBase.h"
#include "domain/stats/CombatModifierStats.h"
#include "domain/stats/Stats.h"

#include <string>

namespace tolvaris {

/// A group of mobs that is fought as one.
struct EnemyEncounterBlueprint : BlueprintBase<EnemyEncounterBlueprint> {
    std::string title;
    int respawnTimeInSeconds = 0;
    int energyCost = 0;
    std::vector<Id<MobBlueprint>> mobs;
    std::vector<Id<LootTableBlueprint>> lootTables;
    /// 2 or more makes it a group fight with a lobby of that size.
    int groupSize = 0;
    /// Whether idle play fights it.
    bool idleCombat = false;

    /// What fighting these at once costs: the highest cost among them, 0 for none.
    static int GetEnergyCost(const BlueprintList<EnemyEncounterBlueprint>& encounters);

    void Validate(BlueprintValidationContext& context) const;
};

/// One kind of mob.
struct MobBlueprint : BlueprintBase<MobBlueprint> {
    std::string name;
    std::string pluralName;
    /// Key of the mob's view and icon.
    std::string view;
    /// Scaled to the encounter's level by the `Mob` curve.
    Stats stats;
    /// Used in sequence.
    std::vector<Id<CombatSkillBlueprint>> skills;
    CombatModifierStats modifier;

    void Validate(BlueprintValidationContext& context) const;
};

/// A resource node or a chest.
struct GatherBlueprint : BlueprintBase<GatherBlueprint> {
    GatherType type = GatherType::None;
    std::vector<Id<LootTableBlueprint>> lootTables;
    int energyCost = 0;
    /// Seconds; 0 means once in each spawn cycle.
    int respawnTime = 0;
    std::vector<Id<QuestObjectiveBlueprint>> questObjectives;

    void Validate(BlueprintValidationContext& context) const;
};

/// A loot table; its entries point at it.
struct LootTableBlueprint : BlueprintBase<LootTableBlueprint> {
    std::string name;
    /// The weight at index i is the weight of making i picks.
    std::vector<int> numItemsWeights;
};

/// One possible pick of a loot table: another table, else a stack, else an item.
struct LootTableEntryBlueprint : BlueprintBase<LootTableEntryBlueprint> {
    Id<LootTableBlueprint> lootTableId;
    Id<ItemBlueprint> item;
    Id<StackItemBlueprint> stackItem;
    /// `None` for a unique item, which has a rarity of its own.
    Rarity generatedItemRarity = Rarity::None;
    Id<LootTableBlueprint> lootTableReference;
    int minLevel = 0;
    int maxLevel = 0;
    /// Inclusive bounds of a stack's units, or of the rolls on the referenced table.
    int minAmount = 0;
    int maxAmount = 0;
    int weight = 0;

    void Validate(BlueprintValidationContext& context) const;
};

} // namespace tolvaris
