/*
 * Lists the members of the records about players and their sessions, such as heroes, quests,
 * rewards, fights, movement and chat, so that JSON code and conversions can walk them without code
 * for each record. A record that nests others, as `QuestRewardDto` nests `AppliedRewardDto`, names
 * just its own members, and the nested type has a line of its own. `BlueprintMembers.h` builds on
 * this header, so a change here also recompiles the users of the game data lists. A new record
 * needs its header included above and one line in the namespace below.
 */
#pragma once

#include "protocol/json/WireRecord.h"
#include "protocol/records/CombatDtos.h"
#include "protocol/records/HeroDtos.h"
#include "protocol/records/MovementDtos.h"
#include "protocol/records/QuestDtos.h"
#include "protocol/records/RewardDtos.h"
#include "protocol/records/SessionDtos.h"
#include "protocol/records/SocialDtos.h"
#include "protocol/records/Vector3Dto.h"

namespace tolvaris {

// The generated `ForEachMemberPair` needs only the nine names listed here to exist in both
// arguments, whatever their types; further members of either side are skipped without an error. It
// is a template, so a name that one side lacks shows up only where a conversion is instantiated,
// not in this header. For this record it calls the visitor nine times, from "InventoryItemDto.id"
// to "InventoryItemDto.modifierId". The visitor is taken by value: one copy serves all nine calls,
// but state kept inside it does not return to the caller, so results must go through a reference
// or pointer.
TOLVARIS_WIRE_RECORD(InventoryItemDto, id, seed, requiredLevel, category, rarity, blueprintId, stackItemBlueprintId,
                     count, modifierId)
TOLVARIS_WIRE_RECORD(InventoryDto, id, blueprintId, items)
TOLVARIS_WIRE_RECORD(SkillCollectionDto, id, name, skills)
TOLVARIS_WIRE_RECORD(SkillProgressionDto, heroId, skillId, level)
TOLVARIS_WIRE_RECORD(EquipmentChangeDto, equippedItem, unequippedItem, activeSkills)
TOLVARIS_WIRE_RECORD(WalletCurrencyStateDto, currencyType, amount, timestamp)
TOLVARIS_WIRE_RECORD(WalletDto, heroId, currencies)
TOLVARIS_WIRE_RECORD(ProgressionDto, heroId, type, level, value, locked)
TOLVARIS_WIRE_RECORD(ProgressionPurchaseResultDto, progression, currencyChange)
TOLVARIS_WIRE_RECORD(HeroDto, id, userId, name, heroClass, inventoryId)
TOLVARIS_WIRE_RECORD(HeroPublicProfileDto, heroId, name, heroClass, level, maxItemLevel, activeSkills, equippedItems)

TOLVARIS_WIRE_RECORD(QuestStateDto, blueprintId, claimed, progress)
TOLVARIS_WIRE_RECORD(QuestStateCollectionDto, heroId, questStates)
TOLVARIS_WIRE_RECORD(QuestStateUpdateDto, updatedState, progressIndex, progressChange)

TOLVARIS_WIRE_RECORD(CurrencyRewardDto, currencyType, amount)
TOLVARIS_WIRE_RECORD(ProgressionRewardDto, type, amount)
TOLVARIS_WIRE_RECORD(RewardCollectionDto, items, currencies, progression)
TOLVARIS_WIRE_RECORD(AppliedRewardDto, updatedCurrencies, updatedProgression, addedItems, updatedItems,
                     gainedStackItems, missedItems)
TOLVARIS_WIRE_RECORD(PurchaseResultDto, appliedReward, rewardCollection)
TOLVARIS_WIRE_RECORD(SkillUpgradeResultDto, appliedReward, skillProgression, activeSkills)
TOLVARIS_WIRE_RECORD(QuestRewardDto, appliedReward, rewardCollection, acceptedQuest, updatedQuests)
TOLVARIS_WIRE_RECORD(MobKillsDto, mobId, count)
TOLVARIS_WIRE_RECORD(IdleOutcomeDto, appliedReward, rewardCollection, questProgress, mobKills, remainderTimeInSeconds,
                     timeIdleInSeconds, idleUntil, areaId)
TOLVARIS_WIRE_RECORD(QuickIdleOutcomeDto, idleOutcome, walletUpdate)
TOLVARIS_WIRE_RECORD(ConsumedGatherLogEntryDto, heroId, timestamp, gatherId, worldObjectId, cycleId)
TOLVARIS_WIRE_RECORD(ConsumeGatherOutcomeDto, logEntry, appliedReward, rewardCollection, questProgress,
                     updatedEnergyState)
TOLVARIS_WIRE_RECORD(DefeatedEncounterLogEntryDto, heroId, timestamp, encounterId, worldObjectId)

TOLVARIS_WIRE_RECORD(FightEncounterResponseDto, combatSeed, environment, outcomeId, turnHash, healthAtStart,
                     energyCurrency, healthCurrency, timestamp)
TOLVARIS_WIRE_RECORD(FightPlayerResponseDto, combatSeed, environment)
TOLVARIS_WIRE_RECORD(CombatRewardDto, appliedReward, rewardCollection, questProgress, outcome, healthCurrency,
                     killedInstances)
TOLVARIS_WIRE_RECORD(CombatHeroUnitSetupDto, profile, healthCurrency, equippedItems, skills)
TOLVARIS_WIRE_RECORD(GroupFightDto, instanceId, heroes, timestamps, sequenceId)
TOLVARIS_WIRE_RECORD(GroupFightUpdatedDto, group, updateType, fightGroup)
TOLVARIS_WIRE_RECORD(GroupFightOutcomeDto, instanceId, encounterId, heroes, outcome, encounterLevel, encounterSeed,
                     combatSeed, lootSeed, createdAt, rewards, environment, turnHash, heroUnitSetups, updatedEnergy)

TOLVARIS_WIRE_RECORD(Vector3Dto, x, y, z)

TOLVARIS_WIRE_RECORD(MovementSegmentDto, start, end, from, to, type, zoneId, areaId)
TOLVARIS_WIRE_RECORD(MovementSegmentUpdateDto, startOffset, endOffset, from, to, type, zoneId, areaId)
TOLVARIS_WIRE_RECORD(HeroMovementDto, heroId, segments)
TOLVARIS_WIRE_RECORD(HeroMovementOffsetDto, heroId, segments)

TOLVARIS_WIRE_RECORD(SessionTokenDto, userId, sessionToken, serverVersion, supportedClientVersion, message, blockAccess,
                     blueprintTimestamp)
TOLVARIS_WIRE_RECORD(ServerInfoDto, serverVersion, blueprintVersion, minSupportedClientVersion,
                     minSupportedClientVersionV2, minSupportedClientVersionMinorV2, message, unsupportedVersionMessage,
                     blockAccess, useBlueprintCache)
TOLVARIS_WIRE_RECORD(TimeDto, timeUtc)
TOLVARIS_WIRE_RECORD(UserDto, id, externalUserId)
TOLVARIS_WIRE_RECORD(BlueprintsRefreshedDto, version, updateDelaySpread)

TOLVARIS_WIRE_RECORD(ChatMessageDto, id, heroId, timestamp, zoneId, message, isNearby)
TOLVARIS_WIRE_RECORD(HeroActivityDto, heroId, type, timestamp)
TOLVARIS_WIRE_RECORD(LeaderboardEntryDto, placement, value, timestamp, sourceId, leaderboardId)

} // namespace tolvaris
