#pragma once

#include "core/DateTime.h"
#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/Id.h"
#include "protocol/Nullable.h"
#include "protocol/records/HeroDtos.h"
#include "protocol/records/QuestDtos.h"

#include <cstdint>

namespace tolvaris {

/// An amount of a currency granted.
struct CurrencyRewardDto {
    Id<CurrencyBlueprint> currencyType;
    std::int32_t amount = 0;
};

/// An amount of progress granted on a track.
struct ProgressionRewardDto {
    ProgressionType type{};
    std::int32_t amount = 0;
};

/// A reward as it was rolled, before it is applied.
struct RewardCollectionDto {
    WireList<InventoryItemDto> items = std::in_place;
    WireList<CurrencyRewardDto> currencies = std::in_place;
    WireList<ProgressionRewardDto> progression = std::in_place;
};

/// What applying a reward or a purchase changed.
struct AppliedRewardDto {
    WireList<WalletCurrencyStateDto> updatedCurrencies = std::in_place;
    WireList<ProgressionDto> updatedProgression = std::in_place;
    WireList<InventoryItemDto> addedItems = std::in_place;
    WireList<InventoryItemDto> updatedItems = std::in_place;
    WireList<InventoryItemDto> gainedStackItems = std::in_place;
    /// Granted, but the inventory was full.
    WireList<InventoryItemDto> missedItems = std::in_place;
};

/// What was bought from a vendor.
struct PurchaseResultDto {
    Nullable<AppliedRewardDto> appliedReward;
    Nullable<RewardCollectionDto> rewardCollection;
};

/// What buying a skill level changed.
struct SkillUpgradeResultDto {
    Nullable<AppliedRewardDto> appliedReward;
    Nullable<SkillProgressionDto> skillProgression;
    Nullable<SkillCollectionDto> activeSkills;
};

/// What claiming a quest gave and changed.
struct QuestRewardDto {
    Nullable<AppliedRewardDto> appliedReward;
    Nullable<RewardCollectionDto> rewardCollection;
    /// The quest that the claim started, if any.
    Nullable<QuestStateDto> acceptedQuest;
    WireList<QuestStateDto> updatedQuests;
};

/// How many of one kind of mob fell during idle time.
struct MobKillsDto {
    Id<MobBlueprint> mobId;
    std::int32_t count = 0;
};

/// What a stretch of idle time earned.
struct IdleOutcomeDto {
    Nullable<AppliedRewardDto> appliedReward;
    Nullable<RewardCollectionDto> rewardCollection;
    WireList<QuestStateUpdateDto> questProgress = std::in_place;
    WireList<MobKillsDto> mobKills = std::in_place;
    double remainderTimeInSeconds = 0;
    double timeIdleInSeconds = 0;
    DateTime idleUntil;
    Id<AreaBlueprint> areaId;
};

/// Bought idle time, and the new state of the currency that paid for it.
struct QuickIdleOutcomeDto {
    Nullable<IdleOutcomeDto> idleOutcome;
    Nullable<WalletCurrencyStateDto> walletUpdate;
};

/// One gathering by a hero.
struct ConsumedGatherLogEntryDto {
    std::int64_t heroId = 0;
    DateTime timestamp;
    Id<GatherBlueprint> gatherId;
    Id<WorldObjectInstanceBlueprint> worldObjectId;
    std::int32_t cycleId = 0;
};

/// What one gathering gave and cost.
struct ConsumeGatherOutcomeDto {
    Nullable<ConsumedGatherLogEntryDto> logEntry;
    Nullable<AppliedRewardDto> appliedReward;
    Nullable<RewardCollectionDto> rewardCollection;
    WireList<QuestStateUpdateDto> questProgress = std::in_place;
    Nullable<WalletCurrencyStateDto> updatedEnergyState;
};

/// One encounter that a hero defeated.
struct DefeatedEncounterLogEntryDto {
    std::int64_t heroId = 0;
    DateTime timestamp;
    Id<EnemyEncounterBlueprint> encounterId;
    Id<WorldObjectInstanceBlueprint> worldObjectId;
};

} // namespace tolvaris
