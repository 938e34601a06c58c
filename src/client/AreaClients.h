/*
 * Carries requests to the server's hub and receives its pushes, with a class for each area. A
 * class joins `HubClientBase`, the source of `SendRequest` and `Subscribe`, with the gateway
 * interface whose operations it overrides. An operation hands its arguments to `SendRequest` in
 * the order of its own parameters and returns the task without awaiting it. Classes with a push
 * subscribe an inherited member in their constructor; the others inherit the constructor of the
 * base. No class here declares fields, and no operation checks its arguments itself.
 */
#pragma once

#include "client/Gateways.h"
#include "client/HubClientBase.h"
#include "protocol/WireJson.h"

namespace tolvaris {

// Each operation is exactly one hub call. Only GameClient includes this: the game sees the gateway interfaces.

class HeroClient final : public HubClientBase, public IHeroGateway {
public:
    // Both bases are complete before this body runs, so the inherited `heroProfileUpdated` exists
    // when it is subscribed. It also means that the subscription is made before a caller can send
    // a request through this object.
    explicit HeroClient(const HubClientContext& context) : HubClientBase(context) {
        Subscribe(HubPushes::Hero_HeroProfileUpdated, heroProfileUpdated);
    }

    // `UserClient` has an operation with the same name and parameters that makes a different hub
    // call, so the gateway a caller holds decides which one is sent.
    Task<Response<HeroDto>> CreateHero(std::int64_t ownerUserId, const std::string& name,
                                       HeroClass heroClass) override {
        return SendRequest(HubCalls::Hero_CreateHero, ownerUserId, name, heroClass);
    }

    // Answers with the same type as `UnequipItem`, so a caller can apply both results with the
    // same code.
    Task<Response<EquipmentChangeDto>> EquipItem(std::int64_t heroId, Guid itemId) override {
        return SendRequest(HubCalls::Hero_EquipItem, heroId, itemId);
    }

    // Despite the singular name the answer is a list of whole item records. `GetEquippedItemIds`
    // is the leaner call where the ids are enough.
    Task<Response<std::vector<InventoryItemDto>>> GetEquippedItem(std::int64_t heroId) override {
        return SendRequest(HubCalls::Hero_GetEquippedItem, heroId);
    }

    Task<Response<std::vector<Guid>>> GetEquippedItemIds(std::int64_t heroId) override {
        return SendRequest(HubCalls::Hero_GetEquippedItemIds, heroId);
    }

    Task<Response<std::vector<HeroDto>>> GetHeroesByUser(std::int64_t userId) override {
        return SendRequest(HubCalls::Hero_GetHeroesByUser, userId);
    }

    Task<Response<EquipmentChangeDto>> UnequipItem(std::int64_t heroId, Guid itemId) override {
        return SendRequest(HubCalls::Hero_UnequipItem, heroId, itemId);
    }

    // Takes any number of heroes in a single request. The list is handed on as it is, even when
    // empty, and nothing here pairs the returned profiles with the ids.
    Task<Response<std::vector<HeroPublicProfileDto>>>
    GetPublicProfile(const std::vector<std::int64_t>& heroIds) override {
        return SendRequest(HubCalls::Hero_GetPublicProfile, heroIds);
    }
};

// Has no push of its own: the notice `blueprintsRefreshed` arrives at `ServerClient`, while the
// records are requested here.
class BlueprintsClient final : public HubClientBase, public IBlueprintsGateway {
public:
    using HubClientBase::HubClientBase;

    Task<Response<BlueprintCollectionDto>> GetAllBlueprints() override {
        return SendRequest(HubCalls::Blueprints_GetAllBlueprints);
    }

    // The number is the id of one record. The queries generated below take a number of the same
    // type that is a version, so the compiler does not notice a mix-up.
    Task<Response<BaseStatsBlueprintDto>> GetBaseStatsBlueprint(std::int64_t id) override {
        return SendRequest(HubCalls::Blueprints_GetBaseStatsBlueprint, id);
    }

// Pastes the operation's name behind `Blueprints_`, so an entry of the list compiles only if
// `HubCalls` has a constant of exactly that name. `category` is part of the list's format and is
// not used here.
#define TOLVARIS_QUERY(operation, Record, category)                                                                    \
    Task<Response<std::vector<Record>>> operation(std::int64_t version) override {                                     \
        return SendRequest(HubCalls::Blueprints_##operation, version);                                                 \
    }
    // Expands to one override for each entry of the list. A new query is therefore added to the
    // list and to `HubCalls`, not written out in this class.
    TOLVARIS_BLUEPRINT_QUERIES(TOLVARIS_QUERY)
#undef TOLVARIS_QUERY
};

class InventoryClient final : public HubClientBase, public IInventoryGateway {
public:
    using HubClientBase::HubClientBase;

    Task<Response<InventoryDto>> GetInventory(std::int64_t id) override {
        return SendRequest(HubCalls::Inventory_GetInventory, id);
    }

    // Hero and inventory ids are both plain 64-bit integers, so swapped arguments compile without
    // complaint. Keep the hero first.
    Task<Response<WalletCurrencyStateDto>> SellItem(std::int64_t heroId, std::int64_t inventoryId,
                                                    Guid itemId) override {
        return SendRequest(HubCalls::Inventory_SellItem, heroId, inventoryId, itemId);
    }

    // Sells a whole list with one request and one resulting wallet state; ten calls of `SellItem`
    // would make ten of each.
    Task<Response<WalletCurrencyStateDto>> SellItems(std::int64_t heroId, std::int64_t inventoryId,
                                                     const std::vector<Guid>& itemIds) override {
        return SendRequest(HubCalls::Inventory_SellItems, heroId, inventoryId, itemIds);
    }

    // The request names the upgrade the hero has now, not the one to be bought.
    // `SkillsClient::PurchaseUpgrade` works the other way and names the level to reach.
    Task<Response<ProgressionPurchaseResultDto>>
    PurchaseInventoryUpgrade(std::int64_t heroId, Id<InventoryUpgradeBlueprint> currentUpgradeId) override {
        return SendRequest(HubCalls::Inventory_PurchaseInventoryUpgrade, heroId, currentUpgradeId);
    }
};

class ActivityClient final : public HubClientBase, public IActivityGateway {
public:
    // The push reaches listeners through `heroActivityUpdated`, apart from the answer that
    // `UpdateHeroActivity` returns to its caller.
    explicit ActivityClient(const HubClientContext& context) : HubClientBase(context) {
        Subscribe(HubPushes::Activity_HeroActivityUpdated, heroActivityUpdated);
    }

    Task<Response<HeroActivityDto>> UpdateHeroActivity(std::int64_t heroId, HeroActivityType type) override {
        return SendRequest(HubCalls::Activity_UpdateHeroActivity, heroId, type);
    }
};

class ServerClient final : public HubClientBase, public IServerGateway {
public:
    // A listener that wants new records after this push has to request them through
    // `BlueprintsClient`; nothing in this class does so.
    explicit ServerClient(const HubClientContext& context) : HubClientBase(context) {
        Subscribe(HubPushes::Server_BlueprintsRefreshed, blueprintsRefreshed);
    }

    Task<Response<ServerInfoDto>> GetServerInfo() override { return SendRequest(HubCalls::Server_GetServerInfo); }
};

class ChatClient final : public HubClientBase, public IChatGateway {
public:
    explicit ChatClient(const HubClientContext& context) : HubClientBase(context) {
        Subscribe(HubPushes::Chat_ChatMessageUpdated, chatMessageUpdated);
    }

    // `limit` is handed on as given, so zero or a negative number is not caught here.
    Task<Response<std::vector<ChatMessageDto>>> GetChatByZone(Id<ZoneBlueprint> zoneId, std::int32_t limit) override {
        return SendRequest(HubCalls::Chat_GetChatByZone, zoneId, limit);
    }

    // The answer holds a message record of its own; the one passed in is const and stays as it
    // was.
    Task<Response<ChatMessageDto>> SendMessage(const ChatMessageDto& message) override {
        return SendRequest(HubCalls::Chat_SendMessage, message);
    }
};

class GroupFightClient final : public HubClientBase, public IGroupFightGateway {
public:
    explicit GroupFightClient(const HubClientContext& context) : HubClientBase(context) {
        Subscribe(HubPushes::GroupFight_GroupUpdated, groupUpdated);
    }

    // The instance comes before the hero in this class, whereas `GatherClient` and `VendorClient`
    // put the hero first. The arguments go out in this order, so changing it changes the request.
    Task<Response<GroupFightDto>> JoinGroup(Id<WorldObjectInstanceBlueprint> instanceId, std::int64_t heroId) override {
        return SendRequest(HubCalls::GroupFight_JoinGroup, instanceId, heroId);
    }

    Task<Response<GroupFightDto>> LeaveGroup(Id<WorldObjectInstanceBlueprint> instanceId,
                                             std::int64_t heroId) override {
        return SendRequest(HubCalls::GroupFight_LeaveGroup, instanceId, heroId);
    }

    // Sends the caller's whole group record instead of an instance id, so the request is only as
    // current as that copy.
    Task<Response<GroupFightOutcomeDto>> StartGroupFight(const GroupFightDto& group, std::int64_t heroId) override {
        return SendRequest(HubCalls::GroupFight_StartGroupFight, group, heroId);
    }

    // Gives the same type as `StartGroupFight`, so an outcome fetched by instance and sequence
    // number can be handled like one received on starting.
    Task<Response<GroupFightOutcomeDto>> GetFightOutcome(Id<WorldObjectInstanceBlueprint> instanceId,
                                                         std::int32_t sequenceId) override {
        return SendRequest(HubCalls::GroupFight_GetFightOutcome, instanceId, sequenceId);
    }
};

class MovementClient final : public HubClientBase, public IMovementGateway {
public:
    explicit MovementClient(const HubClientContext& context) : HubClientBase(context) {
        Subscribe(HubPushes::Movement_HeroMovementUpdated, heroMovementUpdated);
    }

    Task<Response<HeroMovementDto>> GetHeroMovement(std::int64_t heroId) override {
        return SendRequest(HubCalls::Movement_GetHeroMovement, heroId);
    }

    // The segment type differs from that of `MoveHeroByOffset`, so the two lists cannot be
    // exchanged by mistake. Both calls answer with the same movement record as `GetHeroMovement`.
    Task<Response<HeroMovementDto>> MoveHero(std::int64_t heroId,
                                             const std::vector<MovementSegmentDto>& segments) override {
        return SendRequest(HubCalls::Movement_MoveHero, heroId, segments);
    }

    Task<Response<HeroMovementDto>> MoveHeroByOffset(std::int64_t heroId,
                                                     const std::vector<MovementSegmentUpdateDto>& segments) override {
        return SendRequest(HubCalls::Movement_MoveHeroByOffset, heroId, segments);
    }
};

class UserClient final : public HubClientBase, public IUserGateway {
public:
    using HubClientBase::HubClientBase;

    Task<Response<HeroDto>> CreateHero(std::int64_t ownerUserId, const std::string& name,
                                       HeroClass heroClass) override {
        return SendRequest(HubCalls::User_CreateHero, ownerUserId, name, heroClass);
    }

    // Neither the token passed in nor the session token in the answer is kept by this method; the
    // caller has to take the latter from the response.
    Task<Response<SessionTokenDto>> LoginUser(const std::string& token) override {
        return SendRequest(HubCalls::User_LoginUser, token);
    }
};

class UtilsClient final : public HubClientBase, public IUtilsGateway {
public:
    using HubClientBase::HubClientBase;

    // The time has aged by the trip back when the caller sees it, and each call is a new request.
    Task<Response<TimeDto>> GetCurrentTime() override { return SendRequest(HubCalls::Utils_GetCurrentTime); }
};

class LeaderboardsClient final : public HubClientBase, public ILeaderboardsGateway {
public:
    using HubClientBase::HubClientBase;

    Task<Response<std::vector<LeaderboardEntryDto>>> GetTopEntries(Id<LeaderboardBlueprint> leaderboardId,
                                                                   std::int32_t count) override {
        return SendRequest(HubCalls::Leaderboards_GetTopEntries, leaderboardId, count);
    }
};

class SkillsClient final : public HubClientBase, public ISkillsGateway {
public:
    using HubClientBase::HubClientBase;

    Task<Response<SkillCollectionDto>> GetActiveSkills(std::int64_t heroId) override {
        return SendRequest(HubCalls::Skills_GetActiveSkills, heroId);
    }

    // Sends the full list in the caller's order, not a change to the earlier one, so skills that
    // are to stay active belong in it too.
    Task<Response<SkillCollectionDto>>
    UpdateActiveSkills(std::int64_t heroId, const std::vector<Id<CombatSkillBlueprint>>& skills) override {
        return SendRequest(HubCalls::Skills_UpdateActiveSkills, heroId, skills);
    }

    Task<Response<SkillUpgradeResultDto>> PurchaseUpgrade(std::int64_t heroId, Id<CombatSkillBlueprint> skillId,
                                                          std::int32_t targetLevel) override {
        return SendRequest(HubCalls::Skills_PurchaseUpgrade, heroId, skillId, targetLevel);
    }

    Task<Response<std::vector<SkillProgressionDto>>> GetProgressionByHero(std::int64_t heroId) override {
        return SendRequest(HubCalls::Skills_GetProgressionByHero, heroId);
    }
};

class CombatClient final : public HubClientBase, public ICombatGateway {
public:
    using HubClientBase::HubClientBase;

    // `heroId` is sent beside `group` and is not added to it here.
    Task<Response<FightEncounterResponseDto>>
    FightEncounter(std::int64_t heroId, const std::vector<Id<WorldObjectInstanceBlueprint>>& worldObjectIds,
                   const std::vector<std::int64_t>& group) override {
        return SendRequest(HubCalls::Combat_FightEncounter, heroId, worldObjectIds, group);
    }

    // Both teams have the same type, so only their order tells them apart.
    Task<Response<FightPlayerResponseDto>> FightPlayer(const std::vector<std::int64_t>& teamOne,
                                                       const std::vector<std::int64_t>& teamTwo) override {
        return SendRequest(HubCalls::Combat_FightPlayer, teamOne, teamTwo);
    }

    // Takes one outcome at a time: three ids from `GetDeferredCombatOutcomes` need three calls.
    Task<Response<CombatRewardDto>> ConsumeCombatOutcome(std::int64_t outcomeId) override {
        return SendRequest(HubCalls::Combat_ConsumeCombatOutcome, outcomeId);
    }

    Task<Response<std::vector<std::int64_t>>> GetDeferredCombatOutcomes(std::int64_t heroId) override {
        return SendRequest(HubCalls::Combat_GetDeferredCombatOutcomes, heroId);
    }
};

class WalletClient final : public HubClientBase, public IWalletGateway {
public:
    using HubClientBase::HubClientBase;

    // Fetches the whole wallet, while sales through `InventoryClient` answer with a currency state
    // of another type.
    Task<Response<WalletDto>> GetWallet(std::int64_t heroId) override {
        return SendRequest(HubCalls::Wallet_GetWallet, heroId);
    }
};

class GatherClient final : public HubClientBase, public IGatherGateway {
public:
    using HubClientBase::HubClientBase;

    Task<Response<ConsumeGatherOutcomeDto>> ConsumeGather(std::int64_t heroId,
                                                          Id<WorldObjectInstanceBlueprint> worldObjectId,
                                                          Id<GatherBlueprint> gatherId) override {
        return SendRequest(HubCalls::Gather_ConsumeGather, heroId, worldObjectId, gatherId);
    }
};

class VendorClient final : public HubClientBase, public IVendorGateway {
public:
    using HubClientBase::HubClientBase;

    Task<Response<PurchaseResultDto>> PurchaseProduct(std::int64_t heroId, Id<WorldObjectInstanceBlueprint> source,
                                                      Id<TradeEntryBlueprint> tradeEntryId) override {
        return SendRequest(HubCalls::Vendor_PurchaseProduct, heroId, source, tradeEntryId);
    }
};

class QuestClient final : public HubClientBase, public IQuestGateway {
public:
    using HubClientBase::HubClientBase;

    Task<Response<QuestStateCollectionDto>> GetQuestState(std::int64_t heroId) override {
        return SendRequest(HubCalls::Quest_GetQuestState, heroId);
    }

    Task<Response<QuestStateDto>> AcceptQuest(std::int64_t heroId, Id<QuestBlueprint> blueprintId) override {
        return SendRequest(HubCalls::Quest_AcceptQuest, heroId, blueprintId);
    }

    // An empty `Response<>` carries no record, so unlike after `AcceptQuest` the caller gets no
    // new quest state from the answer.
    Task<Response<>> AbandonQuest(std::int64_t heroId, Id<QuestBlueprint> blueprintId) override {
        return SendRequest(HubCalls::Quest_AbandonQuest, heroId, blueprintId);
    }

    Task<Response<QuestRewardDto>> ClaimQuest(std::int64_t heroId, Id<QuestBlueprint> blueprintId) override {
        return SendRequest(HubCalls::Quest_ClaimQuest, heroId, blueprintId);
    }

    // The numbers carry no labels, so their position in the list is all that tells them apart; the
    // order is kept as passed.
    Task<Response<QuestStateDto>> ProgressQuest(std::int64_t heroId, Id<QuestBlueprint> questId,
                                                const std::vector<std::int32_t>& progress) override {
        return SendRequest(HubCalls::Quest_ProgressQuest, heroId, questId, progress);
    }
};

class ProgressionClient final : public HubClientBase, public IProgressionGateway {
public:
    using HubClientBase::HubClientBase;

    Task<Response<std::vector<ProgressionDto>>> GetProgression(std::int64_t heroId) override {
        return SendRequest(HubCalls::Progression_GetProgression, heroId);
    }
};

class IdleClient final : public HubClientBase, public IIdleGateway {
public:
    using HubClientBase::HubClientBase;

    Task<Response<IdleOutcomeDto>> ConsumeIdle(std::int64_t heroId) override {
        return SendRequest(HubCalls::Idle_ConsumeIdle, heroId);
    }

    Task<Response<QuickIdleOutcomeDto>> QuickIdle(std::int64_t heroId, Id<CurrencyBlueprint> currencyType) override {
        return SendRequest(HubCalls::Idle_QuickIdle, heroId, currencyType);
    }
};

class LogsClient final : public HubClientBase, public ILogsGateway {
public:
    using HubClientBase::HubClientBase;

    // Both ends of the period are handed on unchanged, so a `from` later than `to` is not caught
    // here. The gather log below takes no period.
    Task<Response<std::vector<DefeatedEncounterLogEntryDto>>>
    GetDefeatedEncounterLogs(std::int64_t heroId, DateTime from, DateTime to) override {
        return SendRequest(HubCalls::Logs_GetDefeatedEncounterLogs, heroId, from, to);
    }

    Task<Response<std::vector<ConsumedGatherLogEntryDto>>>
    GetConsumedGatherLogsByWorldObject(std::int64_t heroId) override {
        return SendRequest(HubCalls::Logs_GetConsumedGatherLogsByWorldObject, heroId);
    }
};

class AreasClient final : public HubClientBase, public IAreasGateway {
public:
    using HubClientBase::HubClientBase;

    Task<Response<std::vector<std::int64_t>>> GetDiscoveredAreas(std::int64_t heroId) override {
        return SendRequest(HubCalls::Areas_GetDiscoveredAreas, heroId);
    }

    // Hero and area ids share a plain integer type, so the compiler does not notice if they are
    // swapped. The answer carries no record; `GetDiscoveredAreas` gives the list.
    Task<Response<>> DiscoverArea(std::int64_t heroId, std::int64_t areaId) override {
        return SendRequest(HubCalls::Areas_DiscoverArea, heroId, areaId);
    }
};

} // namespace tolvaris
