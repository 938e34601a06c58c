/*
 * Gives the JSON code and the record conversions the member lists of the game data records, of the
 * collection that holds them and of the messages that update or compare it. Each macro line yields
 * a Boost.Describe description, a compile-time count check and a `ForEachMemberPair` overload
 * picked by a `std::type_identity` tag. `WireJson.h` includes this header to bring those
 * descriptions to the JSON codecs, and the macro itself comes in through `PlayerRecordMembers.h`.
 * The lines must stay in the namespace of the records, because both the descriptions and the
 * overloads are found by argument-dependent lookup. A line needs the complete record type, hence
 * the record headers above it.
 */
#pragma once

#include "protocol/json/PlayerRecordMembers.h"
#include "protocol/records/BlueprintCollectionDto.h"
#include "protocol/records/BlueprintUpdateDtos.h"

namespace tolvaris {

// A list compiles only if it names each member exactly once: a missing name fails the structured
// binding, a misspelled one fails in the description, and a repeated one declares the same binding
// twice. Here 15 names bind to 15 members, so a sixteenth member in the struct breaks the build
// until it is added here too. The names bind by position, so two swapped names still compile, but
// they change the order of writing and visiting. `ForEachMemberPair` starts with the label
// "StatsDto.health" and ends with "StatsDto.power". A second line for the same record would define
// its functions twice.
TOLVARIS_WIRE_RECORD(StatsDto, health, speed, attack, defense, block, missChance, criticalChance, criticalDamage,
                     dodgeChance, regeneration, weaponMinDamage, weaponMaxDamage, weaponBaseSpeed, blockChance, power)
TOLVARIS_WIRE_RECORD(CombatModifierStatsDto, damageTaken, damage, blockChance, missChance, dodgeChance, criticalChance,
                     speed, knockback, modifierResistance)

TOLVARIS_WIRE_RECORD(ItemBlueprintDto, id, version, name, icon, visual, rarities, slot, category, specialProperty,
                     stats, statsCurve, requiredLevel, itemLevel, setId, setItemId, possibleModifiers, goldValue,
                     skillId)
TOLVARIS_WIRE_RECORD(ItemModifierBlueprintDto, nameModifier, stats, statsCurve, version, rarities, id)
TOLVARIS_WIRE_RECORD(ItemSetBlueprintDto, name, totalCount, bonusCount, bonusModifiers, version, id)
TOLVARIS_WIRE_RECORD(StackItemBlueprintDto, name, description, icon, rarity, itemLevel, stackSize, category, version,
                     id, goldValue)

TOLVARIS_WIRE_RECORD(ZoneBlueprintDto, id, version, name, levelRangeLow, levelRangeHigh)
TOLVARIS_WIRE_RECORD(AreaBlueprintDto, zoneId, name, description, level, version, id, combatScene)
TOLVARIS_WIRE_RECORD(PortalBlueprintDto, id, targetId, version, zoneId, position, normal, bounds, duration)
TOLVARIS_WIRE_RECORD(WorldObjectBlueprintDto, id, version, name, view, contentType, contentBlueprintId)
TOLVARIS_WIRE_RECORD(WorldObjectInstanceBlueprintDto, position, rotation, zoneId, areaId, seed, level, blueprintId,
                     version, id)
TOLVARIS_WIRE_RECORD(DynamicSpawnBlueprintDto, duration, inactiveMinDuration, inactiveMaxDuration, contentWeights,
                     content, useLocalContentSeed, version, id)
TOLVARIS_WIRE_RECORD(BlockerBlueprintDto, requirements, version, id)
TOLVARIS_WIRE_RECORD(MessageBlueprintDto, text, contentJson, version, id)

TOLVARIS_WIRE_RECORD(EnemyEncounterBlueprintDto, title, respawnTimeInSeconds, mobs, version, id, energyCost, lootTables,
                     groupSize, idleCombat)
TOLVARIS_WIRE_RECORD(MobBlueprintDto, id, name, pluralName, view, stats, version, skills, modifier)
TOLVARIS_WIRE_RECORD(GatherBlueprintDto, type, lootTables, energyCost, version, id, respawnTime, questObjectives)
TOLVARIS_WIRE_RECORD(LootTableBlueprintDto, numItemsWeights, version, id, name)
TOLVARIS_WIRE_RECORD(LootTableEntryBlueprintDto, lootTableId, item, stackItem, generatedItemRarity, lootTableReference,
                     minLevel, maxLevel, minAmount, maxAmount, weight, version, id)

TOLVARIS_WIRE_RECORD(PowerCurveBlueprintDto, type, key, value, version, id)
TOLVARIS_WIRE_RECORD(BaseStatsBlueprintDto, id, version, heroClass, level, stats)
TOLVARIS_WIRE_RECORD(ProgressionBlueprintDto, level, amountNeeded, type, startConstraints, levelUpConstraints, version,
                     id)
TOLVARIS_WIRE_RECORD(ConstraintBlueprintDto, type, amount, value, version, id)
TOLVARIS_WIRE_RECORD(InventoryUpgradeBlueprintDto, category, level, totalInventorySlots, upgradeGoldCost, version, id)
TOLVARIS_WIRE_RECORD(CurrencyBlueprintDto, key, name, maxAmount, replenishRate, useLog, version, id)
TOLVARIS_WIRE_RECORD(CurrencyRewardBlueprintDto, currencyType, amount, curveType, version, id)
TOLVARIS_WIRE_RECORD(ProgressionRewardBlueprintDto, type, amount, curveType, version, id)
TOLVARIS_WIRE_RECORD(LeaderboardBlueprintDto, name, description, type, version, id, active)
TOLVARIS_WIRE_RECORD(VendorBlueprintDto, message, products, version, id)
TOLVARIS_WIRE_RECORD(TradeEntryBlueprintDto, currencyCostIds, currencyCostAmount, stackItemCostIds, stackItemCostAmount,
                     currencyGainIds, currencyGainAmount, stackItemGainIds, stackItemGainAmount, itemGainIds, level,
                     version, id)
TOLVARIS_WIRE_RECORD(ConfigBlueprintDto, key, values, strings, ids, version, id)

TOLVARIS_WIRE_RECORD(CombatSkillBlueprintDto, name, view, sliceCount, cooldown, resourceCost, logicBlueprintIds,
                     description, version, id, enabled)
TOLVARIS_WIRE_RECORD(CombatSkillLogicBlueprintDto, logic, targeting, scalingType, power, ids, animation, effect,
                     startGroup, groupExecution, critCoefficient, missCoefficient, dodgeCoefficient, blockCoefficient,
                     knockback, version, id)
TOLVARIS_WIRE_RECORD(CombatBuffBlueprintDto, name, view, type, logic, scalingType, duration, power, description,
                     modifier, version, id)
TOLVARIS_WIRE_RECORD(HeroSkillBlueprintDto, heroClass, unlockLevel, skillId, version, id, baseSkillId, level,
                     upgradeCurrencyCostIds, upgradeCurrencyCostAmount, upgradeStackItemCostIds,
                     upgradeStackItemCostAmount)

TOLVARIS_WIRE_RECORD(QuestBlueprintDto, type, autoAcceptNext, level, visibleFromHeroLevel, expireTimeInSeconds, name,
                     description, requirementsNotMetDescription, questGiver, rewardCurrencies, rewardProgression,
                     rewardItems, questChain, requirements, objectives, prerequisites, version, id, returnInstance,
                     onReturnDescription, returnObjective)
TOLVARIS_WIRE_RECORD(QuestObjectiveBlueprintDto, type, strings, ids, values, weights, zoneId, areaId, version, id,
                     longDescription, shortDescription, icon, locateOverrideInstanceId, locateOverridePosition,
                     locateOverrideRadius, locateOverrideAreaId)
TOLVARIS_WIRE_RECORD(QuestPrerequisiteBlueprintDto, type, value, version, id)
TOLVARIS_WIRE_RECORD(QuestRequirementBlueprintDto, type, value, version, id)
TOLVARIS_WIRE_RECORD(QuestChainBlueprintDto, totalQuestCount, version, id)

TOLVARIS_WIRE_RECORD(BlueprintCollectionDto, lastUpdated, baseStats, itemModifiers, items, enemyEncounters, constraints,
                     currencies, itemSets, messages, mobs, portals, powerCurves, progressions, quests, questObjectives,
                     questPrerequisites, questRequirements, questChains, worldObjects, zones, currencyRewards,
                     progressionRewards, blockers, areas, combatSkills, combatSkillLogics, combatBuffs,
                     worldObjectInstances, stackItems, lootTableEntrys, lootTables, dynamicSpawns, gathers, configs,
                     heroSkills, tradeEntrys, vendors, leaderboards, inventoryUpgrades)

TOLVARIS_WIRE_RECORD(BlueprintCollectionUpdateRequestDto, blueprints, applyChanges)
TOLVARIS_WIRE_RECORD(BlueprintCategoryDiffDto, category, created, modified, removed)
TOLVARIS_WIRE_RECORD(BlueprintCollectionDiffDto, diffs)
TOLVARIS_WIRE_RECORD(SendBlueprintsRequestDto, targetUrl, applyChanges)
TOLVARIS_WIRE_RECORD(BlueprintsUpdatedDto, blueprintType, version)

} // namespace tolvaris
