/*
 * Holds the hub's contract as compile-time constants, each pairing a method name with the types
 * that travel under it, so that both ends can take them from one declaration. At run time a
 * constant is only its name; the types live in the template parameter. Parameter names are there
 * for the reader: renaming one changes nothing, while reordering parameters changes the wire, and
 * the compiler cannot notice when their types are equal.
 */
#pragma once

#include "core/DateTime.h"
#include "core/Guid.h"
#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/Id.h"
#include "protocol/BlueprintQueries.h"
#include "protocol/records/CombatDtos.h"
#include "protocol/records/HeroDtos.h"
#include "protocol/records/MovementDtos.h"
#include "protocol/records/QuestDtos.h"
#include "protocol/records/RewardDtos.h"
#include "protocol/records/SessionDtos.h"
#include "protocol/records/SocialDtos.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaris {

// An incomplete type is enough to name a result in a signature. Code that creates a Response of it
// needs the full definition, because Nullable stores the value itself.
struct BlueprintCollectionDto;

// The query list is expanded twice: here to declare its records, and below to declare the calls
// that return them. A record that occurs in several entries does no harm, since a struct may be
// declared repeatedly.
#define TOLVARIS_DECLARE_RECORD(operation, Record, category) struct Record;
TOLVARIS_BLUEPRINT_QUERIES(TOLVARIS_DECLARE_RECORD)
#undef TOLVARIS_DECLARE_RECORD

/// A hub method, declared once for the client that calls it and the server that answers it. `Signature` is
/// `Result(Arguments...)`: the arguments travel by position and the reply is a `Response<Result>`.
template <class Signature>
struct HubCall {
    // The name as it goes over the wire. The view owns nothing, so it must refer to text that
    // outlives it, as the string literals below do.
    std::string_view method;
};

/// A message that the server sends unasked, with one argument.
template <class Payload>
struct HubPush {
    std::string_view method;
};

namespace HubCalls {

// The signature is taken as variadic arguments because the preprocessor splits it at the commas
// between parameters. The identifier is also the text that is sent: Wallet_GetWallet becomes a
// HubCall<WalletDto(std::int64_t heroId)> whose method is "Wallet_GetWallet". Renaming a constant
// thus renames the method for the peer.
#define TOLVARIS_HUB_CALL(name, ...)                                                                                   \
    inline constexpr HubCall<__VA_ARGS__> name {                                                                       \
        #name                                                                                                          \
    }

TOLVARIS_HUB_CALL(Hero_CreateHero, HeroDto(std::int64_t ownerUserId, std::string name, HeroClass heroClass));
TOLVARIS_HUB_CALL(Hero_EquipItem, EquipmentChangeDto(std::int64_t heroId, Guid itemId));
// The reply is a list, although the name is singular; Hero_GetEquippedItemIds gives ids instead of
// whole items.
TOLVARIS_HUB_CALL(Hero_GetEquippedItem, std::vector<InventoryItemDto>(std::int64_t heroId));
TOLVARIS_HUB_CALL(Hero_GetEquippedItemIds, std::vector<Guid>(std::int64_t heroId));
TOLVARIS_HUB_CALL(Hero_GetHeroesByUser, std::vector<HeroDto>(std::int64_t userId));
TOLVARIS_HUB_CALL(Hero_UnequipItem, EquipmentChangeDto(std::int64_t heroId, Guid itemId));
TOLVARIS_HUB_CALL(Hero_GetPublicProfile, std::vector<HeroPublicProfileDto>(std::vector<std::int64_t> heroIds));

TOLVARIS_HUB_CALL(Blueprints_GetAllBlueprints, BlueprintCollectionDto());
// Takes an id and gives one record, unlike the generated queries below, which take a version and
// give a list.
TOLVARIS_HUB_CALL(Blueprints_GetBaseStatsBlueprint, BaseStatsBlueprintDto(std::int64_t id));
// Pastes the operation behind the prefix, so an entry with operation GetThings would become
// Blueprints_GetThings, returning a list of that entry's record. The category plays no part here.
#define TOLVARIS_QUERY(operation, Record, category)                                                                    \
    TOLVARIS_HUB_CALL(Blueprints_##operation, std::vector<Record>(std::int64_t version));
TOLVARIS_BLUEPRINT_QUERIES(TOLVARIS_QUERY)
#undef TOLVARIS_QUERY

TOLVARIS_HUB_CALL(Inventory_GetInventory, InventoryDto(std::int64_t id));
TOLVARIS_HUB_CALL(Inventory_SellItem,
                  WalletCurrencyStateDto(std::int64_t heroId, std::int64_t inventoryId, Guid itemId));
TOLVARIS_HUB_CALL(Inventory_SellItems,
                  WalletCurrencyStateDto(std::int64_t heroId, std::int64_t inventoryId, std::vector<Guid> itemIds));
// Id is typed by its blueprint, so the id of another kind of blueprint does not pass for an
// upgrade, whereas the plain integers beside it can be confused.
TOLVARIS_HUB_CALL(Inventory_PurchaseInventoryUpgrade,
                  ProgressionPurchaseResultDto(std::int64_t heroId, Id<InventoryUpgradeBlueprint> currentUpgradeId));

TOLVARIS_HUB_CALL(Activity_UpdateHeroActivity, HeroActivityDto(std::int64_t heroId, HeroActivityType type));

TOLVARIS_HUB_CALL(Server_GetServerInfo, ServerInfoDto());

TOLVARIS_HUB_CALL(Chat_GetChatByZone, std::vector<ChatMessageDto>(Id<ZoneBlueprint> zoneId, std::int32_t limit));
TOLVARIS_HUB_CALL(Chat_SendMessage, ChatMessageDto(ChatMessageDto message));

TOLVARIS_HUB_CALL(GroupFight_JoinGroup,
                  GroupFightDto(Id<WorldObjectInstanceBlueprint> instanceId, std::int64_t heroId));
TOLVARIS_HUB_CALL(GroupFight_LeaveGroup,
                  GroupFightDto(Id<WorldObjectInstanceBlueprint> instanceId, std::int64_t heroId));
// Takes the group record itself, where joining and leaving name the group's world object instance.
TOLVARIS_HUB_CALL(GroupFight_StartGroupFight, GroupFightOutcomeDto(GroupFightDto group, std::int64_t heroId));
TOLVARIS_HUB_CALL(GroupFight_GetFightOutcome,
                  GroupFightOutcomeDto(Id<WorldObjectInstanceBlueprint> instanceId, std::int32_t sequenceId));

TOLVARIS_HUB_CALL(Movement_GetHeroMovement, HeroMovementDto(std::int64_t heroId));
TOLVARIS_HUB_CALL(Movement_MoveHero, HeroMovementDto(std::int64_t heroId, std::vector<MovementSegmentDto> segments));
// These segments hold offsets in seconds where those of Movement_MoveHero hold times. The
// signature carries no reference time, so both ends must know it from elsewhere before
// MovementSegmentUpdateExtensions can convert.
TOLVARIS_HUB_CALL(Movement_MoveHeroByOffset,
                  HeroMovementDto(std::int64_t heroId, std::vector<MovementSegmentUpdateDto> segments));

// Has the same signature as Hero_CreateHero but is a separate method on the wire.
TOLVARIS_HUB_CALL(User_CreateHero, HeroDto(std::int64_t ownerUserId, std::string name, HeroClass heroClass));
TOLVARIS_HUB_CALL(User_LoginUser, SessionTokenDto(std::string token));

TOLVARIS_HUB_CALL(Utils_GetCurrentTime, TimeDto());

TOLVARIS_HUB_CALL(Leaderboards_GetTopEntries,
                  std::vector<LeaderboardEntryDto>(Id<LeaderboardBlueprint> leaderboardId, std::int32_t count));

TOLVARIS_HUB_CALL(Skills_GetActiveSkills, SkillCollectionDto(std::int64_t heroId));
TOLVARIS_HUB_CALL(Skills_UpdateActiveSkills,
                  SkillCollectionDto(std::int64_t heroId, std::vector<Id<CombatSkillBlueprint>> skills));
TOLVARIS_HUB_CALL(Skills_PurchaseUpgrade, SkillUpgradeResultDto(std::int64_t heroId, Id<CombatSkillBlueprint> skillId,
                                                                std::int32_t targetLevel));
TOLVARIS_HUB_CALL(Skills_GetProgressionByHero, std::vector<SkillProgressionDto>(std::int64_t heroId));

TOLVARIS_HUB_CALL(Combat_FightEncounter,
                  FightEncounterResponseDto(std::int64_t heroId,
                                            std::vector<Id<WorldObjectInstanceBlueprint>> worldObjectIds,
                                            std::vector<std::int64_t> group));
// Both teams have the same type, so only their order tells them apart.
TOLVARIS_HUB_CALL(Combat_FightPlayer,
                  FightPlayerResponseDto(std::vector<std::int64_t> teamOne, std::vector<std::int64_t> teamTwo));
TOLVARIS_HUB_CALL(Combat_ConsumeCombatOutcome, CombatRewardDto(std::int64_t outcomeId));
TOLVARIS_HUB_CALL(Combat_GetDeferredCombatOutcomes, std::vector<std::int64_t>(std::int64_t heroId));

TOLVARIS_HUB_CALL(Wallet_GetWallet, WalletDto(std::int64_t heroId));

TOLVARIS_HUB_CALL(Gather_ConsumeGather,
                  ConsumeGatherOutcomeDto(std::int64_t heroId, Id<WorldObjectInstanceBlueprint> worldObjectId,
                                          Id<GatherBlueprint> gatherId));

TOLVARIS_HUB_CALL(Vendor_PurchaseProduct,
                  PurchaseResultDto(std::int64_t heroId, Id<WorldObjectInstanceBlueprint> source,
                                    Id<TradeEntryBlueprint> tradeEntryId));

// The collection carries its hero's id, so it converts without context.
TOLVARIS_HUB_CALL(Quest_GetQuestState, QuestStateCollectionDto(std::int64_t heroId));
TOLVARIS_HUB_CALL(Quest_AcceptQuest, QuestStateDto(std::int64_t heroId, Id<QuestBlueprint> blueprintId));
// A void result makes the reply a Response<>, which succeeds on its status alone; the other calls
// also need a result to be present.
TOLVARIS_HUB_CALL(Quest_AbandonQuest, void(std::int64_t heroId, Id<QuestBlueprint> blueprintId));
TOLVARIS_HUB_CALL(Quest_ClaimQuest, QuestRewardDto(std::int64_t heroId, Id<QuestBlueprint> blueprintId));
TOLVARIS_HUB_CALL(Quest_ProgressQuest,
                  QuestStateDto(std::int64_t heroId, Id<QuestBlueprint> questId, std::vector<std::int32_t> progress));

TOLVARIS_HUB_CALL(Progression_GetProgression, std::vector<ProgressionDto>(std::int64_t heroId));

TOLVARIS_HUB_CALL(Idle_ConsumeIdle, IdleOutcomeDto(std::int64_t heroId));
TOLVARIS_HUB_CALL(Idle_QuickIdle, QuickIdleOutcomeDto(std::int64_t heroId, Id<CurrencyBlueprint> currencyType));

// `from` and `to` share a type, so a swapped pair still compiles.
TOLVARIS_HUB_CALL(Logs_GetDefeatedEncounterLogs,
                  std::vector<DefeatedEncounterLogEntryDto>(std::int64_t heroId, DateTime from, DateTime to));
TOLVARIS_HUB_CALL(Logs_GetConsumedGatherLogsByWorldObject, std::vector<ConsumedGatherLogEntryDto>(std::int64_t heroId));

// Areas are plain integers here, not typed ids, so nothing stops an area's id from being passed as
// a hero's.
TOLVARIS_HUB_CALL(Areas_GetDiscoveredAreas, std::vector<std::int64_t>(std::int64_t heroId));
TOLVARIS_HUB_CALL(Areas_DiscoverArea, void(std::int64_t heroId, std::int64_t areaId));

#undef TOLVARIS_HUB_CALL

} // namespace HubCalls

namespace HubPushes {

// Pushes are written out without the macro, so the text must be kept equal to the identifier by
// hand.
inline constexpr HubPush<HeroPublicProfileDto> Hero_HeroProfileUpdated{"Hero_HeroProfileUpdated"};
inline constexpr HubPush<HeroActivityDto> Activity_HeroActivityUpdated{"Activity_HeroActivityUpdated"};
inline constexpr HubPush<BlueprintsRefreshedDto> Server_BlueprintsRefreshed{"Server_BlueprintsRefreshed"};
inline constexpr HubPush<ChatMessageDto> Chat_ChatMessageUpdated{"Chat_ChatMessageUpdated"};
inline constexpr HubPush<GroupFightUpdatedDto> GroupFight_GroupUpdated{"GroupFight_GroupUpdated"};
inline constexpr HubPush<HeroMovementDto> Movement_HeroMovementUpdated{"Movement_HeroMovementUpdated"};

} // namespace HubPushes
} // namespace tolvaris
