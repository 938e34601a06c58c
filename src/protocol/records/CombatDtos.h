#pragma once

#include "core/DateTime.h"
#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/Id.h"
#include "protocol/Nullable.h"
#include "protocol/records/HeroDtos.h"
#include "protocol/records/QuestDtos.h"
#include "protocol/records/RewardDtos.h"

#include <cstdint>
#include <string>

namespace tolvaris {

/// What the client needs to replay a fight that the server has fought, and to claim it.
struct FightEncounterResponseDto {
    std::int64_t combatSeed = 0;
    std::string environment;
    std::int64_t outcomeId = 0;
    /// The server's hash after each turn.
    WireList<std::int32_t> turnHash;
    std::int32_t healthAtStart = 0;
    Nullable<WalletCurrencyStateDto> energyCurrency;
    Nullable<WalletCurrencyStateDto> healthCurrency;
    DateTime timestamp;
};

/// The seed of a fight between heroes.
struct FightPlayerResponseDto {
    std::int64_t combatSeed = 0;
    std::string environment;
};

/// The claimed result of one hero's fight.
struct CombatRewardDto {
    Nullable<AppliedRewardDto> appliedReward;
    Nullable<RewardCollectionDto> rewardCollection;
    WireList<QuestStateUpdateDto> questProgress = std::in_place;
    CombatOutcome outcome{};
    Nullable<WalletCurrencyStateDto> healthCurrency;
    WireList<Id<WorldObjectInstanceBlueprint>> killedInstances = std::in_place;
};

/// Everything needed to build one hero's combat unit.
struct CombatHeroUnitSetupDto {
    Nullable<HeroPublicProfileDto> profile;
    /// Health at the start of the fight, per mille of the maximum.
    std::int32_t healthCurrency = 0;
    WireList<InventoryItemDto> equippedItems;
    WireList<Id<CombatSkillBlueprint>> skills;
};

/// The lobby of heroes who wait to fight at one world object.
struct GroupFightDto {
    Id<WorldObjectInstanceBlueprint> instanceId;
    WireList<std::int64_t> heroes;
    /// When each of `heroes` last joined or confirmed.
    WireList<DateTime> timestamps;
    /// Numbers the lobby's fights; an outcome is fetched by it.
    std::int32_t sequenceId = 0;
};

enum class GroupFightUpdateType : std::int32_t { None, Join, Leave, Fight };

/// A change to a lobby.
struct GroupFightUpdatedDto {
    Nullable<GroupFightDto> group;
    GroupFightUpdateType updateType{};
    /// With `Fight`, the group that went into the fight.
    Nullable<GroupFightDto> fightGroup;
};

/// The result of a group fight.
struct GroupFightOutcomeDto {
    Id<WorldObjectInstanceBlueprint> instanceId;
    Id<EnemyEncounterBlueprint> encounterId;
    WireList<std::int64_t> heroes;
    CombatOutcome outcome{};
    std::int32_t encounterLevel = 0;
    std::int64_t encounterSeed = 0;
    std::int64_t combatSeed = 0;
    std::int64_t lootSeed = 0;
    DateTime createdAt;
    /// In the order of `heroes`.
    WireList<CombatRewardDto> rewards;
    std::string environment;
    WireList<std::int32_t> turnHash;
    WireList<CombatHeroUnitSetupDto> heroUnitSetups;
    WireList<WalletCurrencyStateDto> updatedEnergy;
};

} // namespace tolvaris
