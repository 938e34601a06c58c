/*
 * Describes what can be fought or gathered and the loot tables behind it, linked by typed ids. An
 * encounter or a gather record leads to loot tables, and entries point back to the table they
 * belong to.
 */
#pragma once

#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/Id.h"
#include "protocol/Nullable.h"
#include "protocol/records/StatsDtos.h"

#include <cstdint>
#include <string>

namespace tolvaris {

// Each record mirrors the blueprint of the same name, which explains its members.

struct EnemyEncounterBlueprintDto {
    std::string title;
    std::int32_t respawnTimeInSeconds = 0;
    // Null until set, as with the other lists in these records.
    WireList<Id<MobBlueprint>> mobs;
    std::int64_t version = 0;
    Id<EnemyEncounterBlueprint> id;
    std::int32_t energyCost = 0;
    WireList<Id<LootTableBlueprint>> lootTables;
    std::int32_t groupSize = 0;
    bool idleCombat = false;
};

struct MobBlueprintDto {
    Id<MobBlueprint> id;
    std::string name;
    std::string pluralName;
    std::string view;
    Nullable<StatsDto> stats;
    std::int64_t version = 0;
    WireList<Id<CombatSkillBlueprint>> skills;
    // Separate from `stats` and of another type; either of the two can be null without the other.
    Nullable<CombatModifierStatsDto> modifier;
};

struct GatherBlueprintDto {
    GatherType type{};
    WireList<Id<LootTableBlueprint>> lootTables;
    std::int32_t energyCost = 0;
    std::int64_t version = 0;
    Id<GatherBlueprint> id;
    std::int32_t respawnTime = 0;
    WireList<Id<QuestObjectiveBlueprint>> questObjectives;
};

struct LootTableBlueprintDto {
    WireList<std::int32_t> numItemsWeights;
    std::int64_t version = 0;
    Id<LootTableBlueprint> id;
    std::string name;
};

struct LootTableEntryBlueprintDto {
    Id<LootTableBlueprint> lootTableId;
    Id<ItemBlueprint> item;
    Id<StackItemBlueprint> stackItem;
    Rarity generatedItemRarity{};
    // Has the same type as `lootTableId`, so the compiler cannot catch a mix-up: that one names
    // the table the entry belongs to, this one a table the entry refers to.
    Id<LootTableBlueprint> lootTableReference;
    std::int32_t minLevel = 0;
    std::int32_t maxLevel = 0;
    std::int32_t minAmount = 0;
    std::int32_t maxAmount = 0;
    std::int32_t weight = 0;
    std::int64_t version = 0;
    Id<LootTableEntryBlueprint> id;
};

} // namespace tolvaris
