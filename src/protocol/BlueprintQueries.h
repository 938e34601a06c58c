#pragma once

/// The hub calls that each fetch one category of game data from a version on:
/// `X(operation, wire record, the member of BlueprintCollectionDto that lists the category)`.
#define TOLVARIS_BLUEPRINT_QUERIES(X)                                                                                  \
    X(GetBaseStatsBlueprintsFromVersion, BaseStatsBlueprintDto, baseStats)                                             \
    X(GetItemBlueprintsFromVersion, ItemBlueprintDto, items)                                                           \
    X(GetWorldObjectBlueprints, WorldObjectBlueprintDto, worldObjects)                                                 \
    X(GetZoneBlueprintsFromVersion, ZoneBlueprintDto, zones)                                                           \
    X(GetPortalBlueprintsFromVersion, PortalBlueprintDto, portals)                                                     \
    X(GetMessageBlueprints, MessageBlueprintDto, messages)                                                             \
    X(GetEnemyEncounterBlueprints, EnemyEncounterBlueprintDto, enemyEncounters)                                        \
    X(GetMobBlueprints, MobBlueprintDto, mobs)                                                                         \
    X(GetCurrencyBlueprints, CurrencyBlueprintDto, currencies)                                                         \
    X(GetConstraintBlueprints, ConstraintBlueprintDto, constraints)                                                    \
    X(GetProgressionBlueprints, ProgressionBlueprintDto, progressions)                                                 \
    X(GetPowerCurveBlueprints, PowerCurveBlueprintDto, powerCurves)                                                    \
    X(GetItemModifierBlueprints, ItemModifierBlueprintDto, itemModifiers)                                              \
    X(GetItemSetBlueprints, ItemSetBlueprintDto, itemSets)                                                             \
    X(GetQuestBlueprints, QuestBlueprintDto, quests)                                                                   \
    X(GetCurrencyRewardBlueprints, CurrencyRewardBlueprintDto, currencyRewards)                                        \
    X(GetProgressionRewardBlueprints, ProgressionRewardBlueprintDto, progressionRewards)                               \
    X(GetQuestObjectiveBlueprints, QuestObjectiveBlueprintDto, questObjectives)                                        \
    X(GetQuestPrerequisiteBlueprints, QuestPrerequisiteBlueprintDto, questPrerequisites)                               \
    X(GetQuestRequirementBlueprints, QuestRequirementBlueprintDto, questRequirements)                                  \
    X(GetQuestChainBlueprints, QuestChainBlueprintDto, questChains)                                                    \
    X(GetBlockerBlueprints, BlockerBlueprintDto, blockers)                                                             \
    X(GetAreaBlueprints, AreaBlueprintDto, areas)                                                                      \
    X(GetCombatSkillBlueprints, CombatSkillBlueprintDto, combatSkills)                                                 \
    X(GetCombatSkillLogicBlueprints, CombatSkillLogicBlueprintDto, combatSkillLogics)                                  \
    X(GetCombatBuffBlueprints, CombatBuffBlueprintDto, combatBuffs)                                                    \
    X(GetWorldObjectInstanceBlueprints, WorldObjectInstanceBlueprintDto, worldObjectInstances)                         \
    X(GetStackItemBlueprints, StackItemBlueprintDto, stackItems)                                                       \
    X(GetLootTableEntryBlueprints, LootTableEntryBlueprintDto, lootTableEntrys)                                        \
    X(GetLootTableBlueprints, LootTableBlueprintDto, lootTables)                                                       \
    X(GetDynamicSpawnBlueprints, DynamicSpawnBlueprintDto, dynamicSpawns)                                              \
    X(GetGatherBlueprints, GatherBlueprintDto, gathers)                                                                \
    X(GetConfigBlueprints, ConfigBlueprintDto, configs)                                                                \
    X(GetHeroSkillBlueprints, HeroSkillBlueprintDto, heroSkills)                                                       \
    X(GetTradeEntryBlueprints, TradeEntryBlueprintDto, tradeEntrys)                                                    \
    X(GetVendorBlueprints, VendorBlueprintDto, vendors)                                                                \
    X(GetLeaderboardBlueprints, LeaderboardBlueprintDto, leaderboards)                                                 \
    X(GetInventoryUpgradeBlueprints, InventoryUpgradeBlueprintDto, inventoryUpgrades)
