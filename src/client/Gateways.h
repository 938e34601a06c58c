#pragma once

#include "core/Event.h"
#include "core/Task.h"
#include "protocol/HubCalls.h"
#include "protocol/Response.h"

namespace tolvaris {

// One gateway a game area. Every call ends with an envelope and never throws: test `IsSuccessful()`.
// Pushes are raised on the game's thread; one that finds no subscriber is lost.

/// The user's heroes, what they wear, and the profiles of other heroes.
class IHeroGateway {
public:
    virtual ~IHeroGateway() = default;

    virtual Task<Response<HeroDto>> CreateHero(std::int64_t ownerUserId, const std::string& name,
                                               HeroClass heroClass) = 0;
    virtual Task<Response<EquipmentChangeDto>> EquipItem(std::int64_t heroId, Guid itemId) = 0;
    virtual Task<Response<std::vector<InventoryItemDto>>> GetEquippedItem(std::int64_t heroId) = 0;
    virtual Task<Response<std::vector<Guid>>> GetEquippedItemIds(std::int64_t heroId) = 0;
    virtual Task<Response<std::vector<HeroDto>>> GetHeroesByUser(std::int64_t userId) = 0;
    virtual Task<Response<EquipmentChangeDto>> UnequipItem(std::int64_t heroId, Guid itemId) = 0;
    virtual Task<Response<std::vector<HeroPublicProfileDto>>>
    GetPublicProfile(const std::vector<std::int64_t>& heroIds) = 0;

    Event<const HeroPublicProfileDto&> heroProfileUpdated;
};

/// Game data. Include "protocol/records/BlueprintCollectionDto.h" to await these.
class IBlueprintsGateway {
public:
    virtual ~IBlueprintsGateway() = default;

    virtual Task<Response<BlueprintCollectionDto>> GetAllBlueprints() = 0;
    virtual Task<Response<BaseStatsBlueprintDto>> GetBaseStatsBlueprint(std::int64_t id) = 0;

#define TOLVARIS_QUERY(operation, Record, category)                                                                    \
    virtual Task<Response<std::vector<Record>>> operation(std::int64_t version) = 0;
    TOLVARIS_BLUEPRINT_QUERIES(TOLVARIS_QUERY)
#undef TOLVARIS_QUERY
};

/// A hero's items and the room for them.
class IInventoryGateway {
public:
    virtual ~IInventoryGateway() = default;

    /// Takes the inventory's id, not the hero's.
    virtual Task<Response<InventoryDto>> GetInventory(std::int64_t id) = 0;
    virtual Task<Response<WalletCurrencyStateDto>> SellItem(std::int64_t heroId, std::int64_t inventoryId,
                                                            Guid itemId) = 0;
    virtual Task<Response<WalletCurrencyStateDto>> SellItems(std::int64_t heroId, std::int64_t inventoryId,
                                                             const std::vector<Guid>& itemIds) = 0;
    /// `currentUpgradeId` is the step that the hero has now.
    virtual Task<Response<ProgressionPurchaseResultDto>>
    PurchaseInventoryUpgrade(std::int64_t heroId, Id<InventoryUpgradeBlueprint> currentUpgradeId) = 0;
};

/// What heroes are doing, as others see it.
class IActivityGateway {
public:
    virtual ~IActivityGateway() = default;

    virtual Task<Response<HeroActivityDto>> UpdateHeroActivity(std::int64_t heroId, HeroActivityType type) = 0;

    Event<const HeroActivityDto&> heroActivityUpdated;
};

/// The server's state.
class IServerGateway {
public:
    virtual ~IServerGateway() = default;

    virtual Task<Response<ServerInfoDto>> GetServerInfo() = 0;

    Event<const BlueprintsRefreshedDto&> blueprintsRefreshed;
};

/// The zones' chats.
class IChatGateway {
public:
    virtual ~IChatGateway() = default;

    virtual Task<Response<std::vector<ChatMessageDto>>> GetChatByZone(Id<ZoneBlueprint> zoneId, std::int32_t limit) = 0;
    /// Answers with the message as it was stored.
    virtual Task<Response<ChatMessageDto>> SendMessage(const ChatMessageDto& message) = 0;

    Event<const ChatMessageDto&> chatMessageUpdated;
};

/// The lobbies at world objects, and their fights.
class IGroupFightGateway {
public:
    virtual ~IGroupFightGateway() = default;

    virtual Task<Response<GroupFightDto>> JoinGroup(Id<WorldObjectInstanceBlueprint> instanceId,
                                                    std::int64_t heroId) = 0;
    virtual Task<Response<GroupFightDto>> LeaveGroup(Id<WorldObjectInstanceBlueprint> instanceId,
                                                     std::int64_t heroId) = 0;
    virtual Task<Response<GroupFightOutcomeDto>> StartGroupFight(const GroupFightDto& group, std::int64_t heroId) = 0;
    virtual Task<Response<GroupFightOutcomeDto>> GetFightOutcome(Id<WorldObjectInstanceBlueprint> instanceId,
                                                                 std::int32_t sequenceId) = 0;

    Event<const GroupFightUpdatedDto&> groupUpdated;
};

/// Where heroes are and where they go.
class IMovementGateway {
public:
    virtual ~IMovementGateway() = default;

    virtual Task<Response<HeroMovementDto>> GetHeroMovement(std::int64_t heroId) = 0;
    virtual Task<Response<HeroMovementDto>> MoveHero(std::int64_t heroId,
                                                     const std::vector<MovementSegmentDto>& segments) = 0;
    virtual Task<Response<HeroMovementDto>> MoveHeroByOffset(std::int64_t heroId,
                                                             const std::vector<MovementSegmentUpdateDto>& segments) = 0;

    Event<const HeroMovementDto&> heroMovementUpdated;
};

/// Accounts. The game signs in over HTTP instead.
class IUserGateway {
public:
    virtual ~IUserGateway() = default;

    virtual Task<Response<HeroDto>> CreateHero(std::int64_t ownerUserId, const std::string& name,
                                               HeroClass heroClass) = 0;
    virtual Task<Response<SessionTokenDto>> LoginUser(const std::string& token) = 0;
};

/// The server's clock.
class IUtilsGateway {
public:
    virtual ~IUtilsGateway() = default;

    virtual Task<Response<TimeDto>> GetCurrentTime() = 0;
};

/// Rankings of heroes.
class ILeaderboardsGateway {
public:
    virtual ~ILeaderboardsGateway() = default;

    virtual Task<Response<std::vector<LeaderboardEntryDto>>> GetTopEntries(Id<LeaderboardBlueprint> leaderboardId,
                                                                           std::int32_t count) = 0;
};

/// A hero's active skills and their levels.
class ISkillsGateway {
public:
    virtual ~ISkillsGateway() = default;

    virtual Task<Response<SkillCollectionDto>> GetActiveSkills(std::int64_t heroId) = 0;
    /// `skills` is the whole new set.
    virtual Task<Response<SkillCollectionDto>>
    UpdateActiveSkills(std::int64_t heroId, const std::vector<Id<CombatSkillBlueprint>>& skills) = 0;
    /// `skillId` is the base skill.
    virtual Task<Response<SkillUpgradeResultDto>> PurchaseUpgrade(std::int64_t heroId, Id<CombatSkillBlueprint> skillId,
                                                                  std::int32_t targetLevel) = 0;
    virtual Task<Response<std::vector<SkillProgressionDto>>> GetProgressionByHero(std::int64_t heroId) = 0;
};

/// Fights: the server fights first, the client replays and then claims the outcome.
class ICombatGateway {
public:
    virtual ~ICombatGateway() = default;

    virtual Task<Response<FightEncounterResponseDto>>
    FightEncounter(std::int64_t heroId, const std::vector<Id<WorldObjectInstanceBlueprint>>& worldObjectIds,
                   const std::vector<std::int64_t>& group) = 0;
    virtual Task<Response<FightPlayerResponseDto>> FightPlayer(const std::vector<std::int64_t>& teamOne,
                                                               const std::vector<std::int64_t>& teamTwo) = 0;
    virtual Task<Response<CombatRewardDto>> ConsumeCombatOutcome(std::int64_t outcomeId) = 0;
    /// The ids of the outcomes not claimed yet.
    virtual Task<Response<std::vector<std::int64_t>>> GetDeferredCombatOutcomes(std::int64_t heroId) = 0;
};

/// A hero's currencies.
class IWalletGateway {
public:
    virtual ~IWalletGateway() = default;

    virtual Task<Response<WalletDto>> GetWallet(std::int64_t heroId) = 0;
};

/// Gathering at world objects.
class IGatherGateway {
public:
    virtual ~IGatherGateway() = default;

    virtual Task<Response<ConsumeGatherOutcomeDto>> ConsumeGather(std::int64_t heroId,
                                                                  Id<WorldObjectInstanceBlueprint> worldObjectId,
                                                                  Id<GatherBlueprint> gatherId) = 0;
};

/// Buying from vendors.
class IVendorGateway {
public:
    virtual ~IVendorGateway() = default;

    /// `source` is the vendor in the world.
    virtual Task<Response<PurchaseResultDto>> PurchaseProduct(std::int64_t heroId,
                                                              Id<WorldObjectInstanceBlueprint> source,
                                                              Id<TradeEntryBlueprint> tradeEntryId) = 0;
};

/// A hero's quests.
class IQuestGateway {
public:
    virtual ~IQuestGateway() = default;

    virtual Task<Response<QuestStateCollectionDto>> GetQuestState(std::int64_t heroId) = 0;
    virtual Task<Response<QuestStateDto>> AcceptQuest(std::int64_t heroId, Id<QuestBlueprint> blueprintId) = 0;
    virtual Task<Response<>> AbandonQuest(std::int64_t heroId, Id<QuestBlueprint> blueprintId) = 0;
    virtual Task<Response<QuestRewardDto>> ClaimQuest(std::int64_t heroId, Id<QuestBlueprint> blueprintId) = 0;
    /// `progress` has one number an objective.
    virtual Task<Response<QuestStateDto>> ProgressQuest(std::int64_t heroId, Id<QuestBlueprint> questId,
                                                        const std::vector<std::int32_t>& progress) = 0;
};

/// A hero's progression tracks.
class IProgressionGateway {
public:
    virtual ~IProgressionGateway() = default;

    virtual Task<Response<std::vector<ProgressionDto>>> GetProgression(std::int64_t heroId) = 0;
};

/// Progress earned while away.
class IIdleGateway {
public:
    virtual ~IIdleGateway() = default;

    virtual Task<Response<IdleOutcomeDto>> ConsumeIdle(std::int64_t heroId) = 0;
    /// `currencyType` is the currency to pay with.
    virtual Task<Response<QuickIdleOutcomeDto>> QuickIdle(std::int64_t heroId, Id<CurrencyBlueprint> currencyType) = 0;
};

/// What a hero has defeated and gathered.
class ILogsGateway {
public:
    virtual ~ILogsGateway() = default;

    virtual Task<Response<std::vector<DefeatedEncounterLogEntryDto>>>
    GetDefeatedEncounterLogs(std::int64_t heroId, DateTime from, DateTime to) = 0;
    virtual Task<Response<std::vector<ConsumedGatherLogEntryDto>>>
    GetConsumedGatherLogsByWorldObject(std::int64_t heroId) = 0;
};

/// The areas that a hero has discovered.
class IAreasGateway {
public:
    virtual ~IAreasGateway() = default;

    virtual Task<Response<std::vector<std::int64_t>>> GetDiscoveredAreas(std::int64_t heroId) = 0;
    virtual Task<Response<>> DiscoverArea(std::int64_t heroId, std::int64_t areaId) = 0;
};

} // namespace tolvaris
