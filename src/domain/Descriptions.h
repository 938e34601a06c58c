/*
 * Registers the members of the game's records with Boost.Describe, so that generic code can walk
 * them by name and pointer at compile time instead of spelling them out per record. It holds no
 * state and runs nothing; its entries only add compile-time descriptions to types defined in the
 * included headers. Code that walks a record listed here must include this header first, because
 * without it the type counts as not described.
 */
#pragma once

// Lists the members of every record for generic code. Kept apart so that only such code pays for compiling the lists.

#include "domain/blueprints/ConfigBlueprint.h"
#include "domain/blueprints/EconomyBlueprints.h"
#include "domain/blueprints/EncounterBlueprints.h"
#include "domain/blueprints/ItemBlueprints.h"
#include "domain/blueprints/ProgressionBlueprints.h"
#include "domain/blueprints/QuestBlueprints.h"
#include "domain/blueprints/SkillBlueprints.h"
#include "domain/blueprints/WorldBlueprints.h"
#include "domain/idle/IdleRecords.h"
#include "domain/items/InventoryItem.h"
#include "domain/movement/MovementSegment.h"
#include "domain/movement/Vector3f.h"
#include "domain/player/PlayerRecords.h"
#include "domain/player/Progression.h"
#include "domain/player/QuestState.h"
#include "domain/player/SkillCollection.h"
#include "domain/player/Wallet.h"
#include "domain/player/WorldObjectLogs.h"
#include "domain/rewards/AppliedReward.h"
#include "domain/rewards/CombatReward.h"
#include "domain/rewards/RewardCollection.h"
#include "domain/stats/CombatModifierStats.h"
#include "domain/stats/Stats.h"

#include <boost/describe/class.hpp>

namespace tolvaris {

// An entry gives the type, its bases in the first parentheses, here none, and then its members. It
// must stand in the namespace of the type, after the full definition, because Boost.Describe finds
// it by argument-dependent lookup. The lists are kept by hand: a renamed or removed member breaks
// the build until its entry follows, but an added one compiles without an entry and is silently
// passed over by generic code. Members are visited in the order listed, for this record id,
// version, key, values, strings and ids, so reordering a list can change order-dependent results.
BOOST_DESCRIBE_STRUCT(ConfigBlueprint, (), (id, version, key, values, strings, ids))

BOOST_DESCRIBE_STRUCT(CurrencyBlueprint, (), (id, version, key, name, maxAmount, replenishRate, useLog))
BOOST_DESCRIBE_STRUCT(CurrencyRewardBlueprint, (), (id, version, currencyType, amount, curveType))
BOOST_DESCRIBE_STRUCT(VendorBlueprint, (), (id, version, message, products))
BOOST_DESCRIBE_STRUCT(TradeEntryBlueprint, (),
                      (id, version, currencyCostIds, currencyCostAmount, stackItemCostIds, stackItemCostAmount,
                       currencyGainIds, currencyGainAmount, stackItemGainIds, stackItemGainAmount, itemGainIds, level))

BOOST_DESCRIBE_STRUCT(EnemyEncounterBlueprint, (),
                      (id, version, title, respawnTimeInSeconds, energyCost, mobs, lootTables, groupSize, idleCombat))
BOOST_DESCRIBE_STRUCT(MobBlueprint, (), (id, version, name, pluralName, view, stats, skills, modifier))
BOOST_DESCRIBE_STRUCT(GatherBlueprint, (), (id, version, type, lootTables, energyCost, respawnTime, questObjectives))
BOOST_DESCRIBE_STRUCT(LootTableBlueprint, (), (id, version, name, numItemsWeights))
BOOST_DESCRIBE_STRUCT(LootTableEntryBlueprint, (),
                      (id, version, lootTableId, item, stackItem, generatedItemRarity, lootTableReference, minLevel,
                       maxLevel, minAmount, maxAmount, weight))

BOOST_DESCRIBE_STRUCT(ItemBlueprint, (),
                      (id, version, name, icon, visual, rarities, slot, category, specialProperty, stats, statsCurve,
                       requiredLevel, itemLevel, setId, setItemId, possibleModifiers, goldValue, skillId))
BOOST_DESCRIBE_STRUCT(ItemModifierBlueprint, (), (id, version, nameModifier, rarities, stats, statsCurve))
BOOST_DESCRIBE_STRUCT(ItemSetBlueprint, (), (id, version, name, totalCount, bonusCount, bonusModifiers))
BOOST_DESCRIBE_STRUCT(StackItemBlueprint, (),
                      (id, version, name, description, icon, rarity, itemLevel, stackSize, category, goldValue))

BOOST_DESCRIBE_STRUCT(PowerCurveBlueprint, (), (id, version, type, key, value))
BOOST_DESCRIBE_STRUCT(BaseStatsBlueprint, (), (id, version, level, heroClass, stats))
BOOST_DESCRIBE_STRUCT(ProgressionBlueprint, (),
                      (id, version, level, amountNeeded, type, startConstraints, levelUpConstraints))
BOOST_DESCRIBE_STRUCT(ConstraintBlueprint, (), (id, version, type, amount, value))
BOOST_DESCRIBE_STRUCT(InventoryUpgradeBlueprint, (),
                      (id, version, category, level, totalInventorySlots, upgradeGoldCost))
BOOST_DESCRIBE_STRUCT(ProgressionRewardBlueprint, (), (id, version, type, amount, curveType))
BOOST_DESCRIBE_STRUCT(LeaderboardBlueprint, (), (id, version, name, description, type, active))

BOOST_DESCRIBE_STRUCT(QuestBlueprint, (),
                      (id, version, type, autoAcceptNext, level, visibleFromHeroLevel, expireTimeInSeconds, name,
                       description, requirementsNotMetDescription, questGiver, rewardCurrencies, rewardProgression,
                       rewardItems, questChain, requirements, objectives, prerequisites, returnInstance,
                       onReturnDescription, returnObjective))
BOOST_DESCRIBE_STRUCT(QuestObjectiveBlueprint, (),
                      (id, version, type, strings, ids, values, weights, zoneId, areaId, shortDescription,
                       longDescription, icon, locateOverrideInstanceId, locateOverridePosition, locateOverrideRadius,
                       locateOverrideAreaId))
BOOST_DESCRIBE_STRUCT(QuestPrerequisiteBlueprint, (), (id, version, type, value))
BOOST_DESCRIBE_STRUCT(QuestRequirementBlueprint, (), (id, version, type, value))
BOOST_DESCRIBE_STRUCT(QuestChainBlueprint, (), (id, version, totalQuestCount))

BOOST_DESCRIBE_STRUCT(CombatSkillBlueprint, (),
                      (id, version, name, view, sliceCount, cooldown, resourceCost, logicBlueprintIds, description,
                       enabled))
BOOST_DESCRIBE_STRUCT(CombatSkillLogicBlueprint, (),
                      (id, version, logic, targeting, scalingType, power, ids, animation, effect, startGroup,
                       groupExecution, critCoefficient, missCoefficient, dodgeCoefficient, blockCoefficient, knockback))
BOOST_DESCRIBE_STRUCT(CombatBuffBlueprint, (),
                      (id, version, name, view, type, logic, scalingType, duration, power, description, modifier))
BOOST_DESCRIBE_STRUCT(HeroSkillBlueprint, (),
                      (id, version, heroClass, unlockLevel, skillId, baseSkillId, level, upgradeCurrencyCostIds,
                       upgradeCurrencyCostAmount, upgradeStackItemCostIds, upgradeStackItemCostAmount))

BOOST_DESCRIBE_STRUCT(ZoneBlueprint, (), (id, version, name, levelRangeLow, levelRangeHigh))
BOOST_DESCRIBE_STRUCT(AreaBlueprint, (), (id, version, zoneId, name, description, level, combatScene))
BOOST_DESCRIBE_STRUCT(PortalBlueprint, (), (id, version, targetId, zoneId, position, normal, bounds, duration))
BOOST_DESCRIBE_STRUCT(WorldObjectBlueprint, (), (id, version, name, view, contentType, contentBlueprintId))
BOOST_DESCRIBE_STRUCT(WorldObjectInstanceBlueprint, (),
                      (id, version, position, rotation, zoneId, areaId, seed, level, blueprintId))
BOOST_DESCRIBE_STRUCT(DynamicSpawnBlueprint, (),
                      (id, version, duration, inactiveMinDuration, inactiveMaxDuration, contentWeights, content,
                       useLocalContentSeed))
BOOST_DESCRIBE_STRUCT(BlockerBlueprint, (), (id, version, requirements))
BOOST_DESCRIBE_STRUCT(MessageBlueprint, (), (id, version, text, contentJson))

BOOST_DESCRIBE_STRUCT(PossibleEncounter, (), (encounterId, level, weight))
BOOST_DESCRIBE_STRUCT(IdleEvent, (), (timeOffset, encounterId, loot))
BOOST_DESCRIBE_STRUCT(IdleLoot, (), (timeOffset, loot))
BOOST_DESCRIBE_STRUCT(MobKills, (), (mobId, count))
BOOST_DESCRIBE_STRUCT(IdleState, (), (id, timestamp, seed, remainderTimeInSeconds))

BOOST_DESCRIBE_STRUCT(InventoryItem, (),
                      (id, seed, requiredLevel, category, rarity, blueprintId, stackItemBlueprintId, count, modifierId))
BOOST_DESCRIBE_STRUCT(Inventory, (), (id, blueprintId, items))
BOOST_DESCRIBE_STRUCT(EquippedItems, (), (items))

BOOST_DESCRIBE_STRUCT(MovementSegment, (), (start, end, from, to, zoneId, areaId, type))

BOOST_DESCRIBE_STRUCT(Vector3f, (), (x, y, z))

BOOST_DESCRIBE_STRUCT(User, (), (id, externalUserId))
BOOST_DESCRIBE_STRUCT(Hero, (), (id, userId, name, heroClass, inventoryId))
BOOST_DESCRIBE_STRUCT(HeroPublicProfile, (),
                      (heroId, name, heroClass, level, maxItemLevel, activeSkills, equippedItems))
BOOST_DESCRIBE_STRUCT(ChatMessage, (), (id, heroId, timestamp, zoneId, message, isNearby))
BOOST_DESCRIBE_STRUCT(LeaderboardEntry, (), (placement, value, timestamp, sourceId, leaderboardId))

BOOST_DESCRIBE_STRUCT(Progression, (), (heroId, type, level, value, locked))

BOOST_DESCRIBE_STRUCT(QuestState, (), (heroId, blueprintId, progress, claimed))
BOOST_DESCRIBE_STRUCT(QuestStateUpdate, (), (updatedState, progressIndex, progressChange))

BOOST_DESCRIBE_STRUCT(SkillCollection, (), (id, name, skills))
BOOST_DESCRIBE_STRUCT(SkillProgression, (), (level, skillId, heroId))

BOOST_DESCRIBE_STRUCT(WalletCurrencyState, (), (currencyType, amount, timestamp))
BOOST_DESCRIBE_STRUCT(Wallet, (), (heroId, currencies))

BOOST_DESCRIBE_STRUCT(DefeatedEncounterLogEntry, (), (heroId, timestamp, encounterId, worldObjectId))
BOOST_DESCRIBE_STRUCT(ConsumedGatherLogEntry, (), (heroId, timestamp, gatherId, worldObjectId, cycleId))

BOOST_DESCRIBE_STRUCT(AppliedReward, (),
                      (updatedCurrencies, updatedProgression, addedItems, updatedItems, gainedStackItems, missedItems))

BOOST_DESCRIBE_STRUCT(CombatReward, (),
                      (appliedReward, rewardCollection, outcome, questProgress, healthCurrency, killedInstances))

BOOST_DESCRIBE_STRUCT(CurrencyReward, (), (currencyType, amount))
BOOST_DESCRIBE_STRUCT(ProgressionReward, (), (type, amount))
BOOST_DESCRIBE_STRUCT(RewardCollection, (), (items, currencies, progression))

BOOST_DESCRIBE_STRUCT(CombatModifierStats, (),
                      (damageTaken, damage, blockChance, missChance, dodgeChance, criticalChance, speed, knockback,
                       modifierResistance))

BOOST_DESCRIBE_STRUCT(Stats, (),
                      (health, speed, attack, defense, block, blockChance, missChance, criticalChance, criticalDamage,
                       dodgeChance, regeneration, weaponMinDamage, weaponMaxDamage, weaponBaseSpeed, power))

} // namespace tolvaris
