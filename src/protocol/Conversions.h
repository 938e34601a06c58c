#pragma once

// `ToDomain(dto)` and `ToDto(record)` for the records of players, also over lists. A conversion checks no value; a
// record or list that it needs and finds absent is an ArgumentError that names the member.

#include "domain/idle/IdleRecords.h"
#include "domain/items/InventoryItem.h"
#include "domain/movement/MovementSegment.h"
#include "domain/player/PlayerRecords.h"
#include "domain/player/Progression.h"
#include "domain/player/QuestState.h"
#include "domain/player/SkillCollection.h"
#include "domain/player/Wallet.h"
#include "domain/player/WorldObjectLogs.h"
#include "domain/rewards/CombatReward.h"
#include "protocol/ConversionGroups.h"
#include "protocol/records/CombatDtos.h"
#include "protocol/records/MovementDtos.h"
#include "protocol/records/SessionDtos.h"
#include "protocol/records/SocialDtos.h"

namespace tolvaris {

/// The records that have the same members on both sides: `X(name)`.
#define TOLVARIS_MIRRORED_RECORDS(X)                                                                                   \
    X(Inventory)                                                                                                       \
    X(WalletCurrencyState)                                                                                             \
    X(Wallet)                                                                                                          \
    X(Progression)                                                                                                     \
    X(SkillCollection)                                                                                                 \
    X(SkillProgression)                                                                                                \
    X(HeroPublicProfile)                                                                                               \
    X(CurrencyReward)                                                                                                  \
    X(ProgressionReward)                                                                                               \
    X(RewardCollection)                                                                                                \
    X(AppliedReward)                                                                                                   \
    X(MobKills)                                                                                                        \
    X(ConsumedGatherLogEntry)                                                                                          \
    X(DefeatedEncounterLogEntry)                                                                                       \
    X(MovementSegment)                                                                                                 \
    X(ChatMessage)                                                                                                     \
    X(LeaderboardEntry)

#define TOLVARIS_DECLARE(Record) TOLVARIS_CONVERSIONS(Record##Extensions, Record, Record##Dto)
TOLVARIS_MIRRORED_RECORDS(TOLVARIS_DECLARE)
#undef TOLVARIS_DECLARE

/// Both directions round to five decimals, ties to even.
TOLVARIS_CONVERSIONS(Vector3Extensions, Vector3f, Vector3Dto)

inline namespace InventoryItemExtensions {
InventoryItemDto ToDto(const InventoryItem& record);
InventoryItemDto ToDto(const InventoryItemPtr& record);
InventoryItemPtr ToDomain(const InventoryItemDto& dto);
} // namespace InventoryItemExtensions

inline namespace HeroExtensions {
HeroDto ToDto(const Hero& record);
}

inline namespace UserExtensions {
UserDto ToDto(const User& record);
}

// Quest states travel without their hero's id, so whatever holds one is given it.

inline namespace QuestStateExtensions {
QuestStateDto ToDto(const QuestState& record);
QuestState ToDomain(const QuestStateDto& dto, std::int64_t heroId);
} // namespace QuestStateExtensions

inline namespace QuestStateCollectionExtensions {
QuestStateCollectionDto ToDto(const std::vector<QuestState>& states, std::int64_t heroId);
std::vector<QuestState> ToDomain(const QuestStateCollectionDto& dto);
} // namespace QuestStateCollectionExtensions

inline namespace QuestStateUpdateExtensions {
QuestStateUpdateDto ToDto(const QuestStateUpdate& record);
QuestStateUpdate ToDomain(const QuestStateUpdateDto& dto, std::int64_t heroId);
} // namespace QuestStateUpdateExtensions

inline namespace CombatRewardExtensions {
CombatRewardDto ToDto(const CombatReward& record);
CombatReward ToDomain(const CombatRewardDto& dto, std::int64_t heroId);
} // namespace CombatRewardExtensions

inline namespace MovementSegmentUpdateExtensions {
MovementSegmentUpdateDto ToDto(const MovementSegment& record, DateTime reference);
/// Rounds the offsets to milliseconds, halves away from zero. A time outside the calendar is an ArgumentError.
MovementSegment ToDomain(const MovementSegmentUpdateDto& dto, DateTime reference);
} // namespace MovementSegmentUpdateExtensions

} // namespace tolvaris
