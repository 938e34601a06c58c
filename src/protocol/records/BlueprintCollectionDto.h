/*
 * Holds a whole set of game data as flat lists, one for each category, with no record nested under
 * the one that uses it. Records point at each other by typed id, so a reader has to look the id up
 * in the matching list. A default-constructed collection has every list present and empty.
 */
#pragma once

#include "core/DateTime.h"
#include "protocol/Nullable.h"
#include "protocol/records/EconomyBlueprintDtos.h"
#include "protocol/records/EncounterBlueprintDtos.h"
#include "protocol/records/ItemBlueprintDtos.h"
#include "protocol/records/QuestBlueprintDtos.h"
#include "protocol/records/SkillBlueprintDtos.h"
#include "protocol/records/WorldBlueprintDtos.h"

namespace tolvaris {

/// All game data, as the server sends it and as the device caches it.
struct BlueprintCollectionDto {
    // Comes first in the member list as well, so it is written ahead of the lists.
    DateTime lastUpdated;
    // `std::in_place` makes the list start present and empty; without it a `WireList` starts as
    // null. The type can still hold null later.
    WireList<BaseStatsBlueprintDto> baseStats = std::in_place;
    WireList<ItemModifierBlueprintDto> itemModifiers = std::in_place;
    WireList<ItemBlueprintDto> items = std::in_place;
    // Encounters name their mobs and loot tables by id, to be found in `mobs` and `lootTables`.
    WireList<EnemyEncounterBlueprintDto> enemyEncounters = std::in_place;
    WireList<ConstraintBlueprintDto> constraints = std::in_place;
    WireList<CurrencyBlueprintDto> currencies = std::in_place;
    WireList<ItemSetBlueprintDto> itemSets = std::in_place;
    WireList<MessageBlueprintDto> messages = std::in_place;
    WireList<MobBlueprintDto> mobs = std::in_place;
    WireList<PortalBlueprintDto> portals = std::in_place;
    WireList<PowerCurveBlueprintDto> powerCurves = std::in_place;
    WireList<ProgressionBlueprintDto> progressions = std::in_place;
    WireList<QuestBlueprintDto> quests = std::in_place;
    WireList<QuestObjectiveBlueprintDto> questObjectives = std::in_place;
    WireList<QuestPrerequisiteBlueprintDto> questPrerequisites = std::in_place;
    WireList<QuestRequirementBlueprintDto> questRequirements = std::in_place;
    WireList<QuestChainBlueprintDto> questChains = std::in_place;
    WireList<WorldObjectBlueprintDto> worldObjects = std::in_place;
    WireList<ZoneBlueprintDto> zones = std::in_place;
    WireList<CurrencyRewardBlueprintDto> currencyRewards = std::in_place;
    WireList<ProgressionRewardBlueprintDto> progressionRewards = std::in_place;
    WireList<BlockerBlueprintDto> blockers = std::in_place;
    WireList<AreaBlueprintDto> areas = std::in_place;
    WireList<CombatSkillBlueprintDto> combatSkills = std::in_place;
    WireList<CombatSkillLogicBlueprintDto> combatSkillLogics = std::in_place;
    WireList<CombatBuffBlueprintDto> combatBuffs = std::in_place;
    WireList<WorldObjectInstanceBlueprintDto> worldObjectInstances = std::in_place;
    WireList<StackItemBlueprintDto> stackItems = std::in_place;
    // Each entry names its table through `lootTableId`; the table record holds no list of its
    // entries.
    WireList<LootTableEntryBlueprintDto> lootTableEntrys = std::in_place;
    WireList<LootTableBlueprintDto> lootTables = std::in_place;
    WireList<DynamicSpawnBlueprintDto> dynamicSpawns = std::in_place;
    WireList<GatherBlueprintDto> gathers = std::in_place;
    WireList<ConfigBlueprintDto> configs = std::in_place;
    WireList<HeroSkillBlueprintDto> heroSkills = std::in_place;
    WireList<TradeEntryBlueprintDto> tradeEntrys = std::in_place;
    // A vendor's `products` are ids of records in `tradeEntrys`.
    WireList<VendorBlueprintDto> vendors = std::in_place;
    WireList<LeaderboardBlueprintDto> leaderboards = std::in_place;
    // A category added here must also be added to this record's line in `BlueprintMembers.h`, or
    // the count check stops the build.
    WireList<InventoryUpgradeBlueprintDto> inventoryUpgrades = std::in_place;
};

} // namespace tolvaris
