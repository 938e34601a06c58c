/*
 * Builds a table from method names to functions that read JSON arguments, run a rule in a
 * transaction and write its Response as JSON. The constructor fills it through Binder, which
 * derives the reading and writing from each call's signature. Call looks a method up and runs it.
 * Errors inside the transaction come back as a failed Response, while an unknown method or
 * unfitting arguments throw. Encode serves the other direction and writes pushes.
 */
#include "sandbox/server/HubMethods.h"

#include "core/Log.h"
#include "protocol/BlueprintConversions.h"
#include "protocol/Conversions.h"
#include "protocol/HubCalls.h"
#include "protocol/WireJson.h"
#include "sandbox/rules/Fights.h"
#include "sandbox/rules/Groups.h"
#include "sandbox/rules/Heroes.h"
#include "sandbox/rules/Idle.h"
#include "sandbox/rules/Items.h"
#include "sandbox/rules/Movement.h"
#include "sandbox/rules/Quests.h"
#include "sandbox/rules/Skills.h"
#include "sandbox/rules/Social.h"
#include "sandbox/rules/WorldObjects.h"

namespace tolvaris::sandbox {
namespace {

// Besides the check, this makes the hero the one whose pushes the connection hears. That happens
// after the ownership test, so a refused id leaves caller.heroId as it was.
const HeroRecord& OwnHero(const Realm& realm, Caller& caller, std::int64_t heroId) {
    const HeroRecord& hero = realm.Find(heroId);
    Require(hero.userId == caller.userId, "That is not your hero.", Refusal::notYours);
    caller.heroId = heroId;
    return hero;
}

void RequireSelf(const Caller& caller, std::int64_t userId) {
    Require(userId == caller.userId, "That is not your account.", Refusal::notYours);
}

/// Runs `answer` as a transaction; whatever goes wrong becomes the status.
std::string Attempt(Realm& realm, std::string_view method, const std::function<std::string()>& answer) {
    try {
        std::string json;
        realm.Transact([&] { json = answer(); });
        return json;
    } catch (const Refusal& refusal) {
        // A refusal keeps its own code and is not logged; other exceptions are logged and become
        // StatusCodes::Failed.
        return HubMethods::Failure(refusal.code, refusal.what());
    } catch (const std::exception& error) {
        Log::Warning("{} failed: {}", method, error.what());
        return HubMethods::Failure(StatusCodes::Failed, error.what());
    }
}

// Turns typed calls and rules into table entries. It is needed only while the table is filled: the
// entries refer to the realm, not to the Binder.
class Binder {
public:
    Binder(Realm& realm, HubMethods::Table& methods) : realm(realm), methods(methods) {}

    /// `handler` takes the caller and the call's arguments.
    template <class Result, class... Arguments, class Handler>
    void Any(HubCall<Result(Arguments...)> call, Handler handler) {
        // `&realm = realm` binds the realm itself; naming the member alone would capture `this`,
        // and the Binder is gone when the call runs. The table's key is a view, so the method's
        // text must outlive the table.
        methods[call.method] = [&realm = realm, call, handler](Caller& caller, JsonView json) {
            // This test and the reading below stand outside Attempt, so bad arguments throw out of
            // Call and start no transaction.
            if (!json.IsArray() || json.Size() != sizeof...(Arguments))
                throw ArgumentError(fmt::format("It takes {} arguments.", sizeof...(Arguments)));
            [[maybe_unused]] std::size_t next = 0;
            // Braces fix the order from left to right, so next++ gives json[0] to the first
            // argument and json[1] to the second; in parentheses the order would be open. The
            // Caller& stays writable in the const tuple, which OwnHero needs.
            const std::tuple<Caller&, Arguments...> arguments{caller, Json::Read<Arguments>(json[next++])...};
            return Attempt(realm, call.method, [&] {
                Response<Result> response;
                if constexpr (std::is_void_v<Result>)
                    std::apply(handler, arguments);
                else
                    response.result = std::apply(handler, arguments);
                // Serialized within the transaction, so a result that cannot be written counts as
                // a failed call.
                return Json::Serialize(response, JsonDialect::Hub);
            });
        };
    }

    /// For a call that any user may make.
    template <class Signature, class Rule>
    void Public(HubCall<Signature> call, Rule* rule) {
        // The caller is not passed on, so the rule cannot tell who asks, and caller.heroId stays
        // as it was.
        Any(call, [&realm = realm, rule](Caller&, const auto&... arguments) { return rule(realm, arguments...); });
    }

    /// For a call whose first argument is one of the caller's heroes. A rule that takes it as const saves nothing.
    template <class Signature, class Result, class World, class Record, class... Rest>
    void Own(HubCall<Signature> call, Result (*rule)(World&, Record&, Rest...)) {
        // The first argument is used up here: for [7, 3], hero 7 is checked, and the rule gets the
        // realm, that hero and 3.
        Any(call, [&realm = realm, rule](Caller& caller, std::int64_t heroId, const auto&... arguments) {
            const HeroRecord& hero = OwnHero(realm, caller, heroId);
            // The rule's own signature decides: a non-const hero comes from realm.Edit, so adding
            // or dropping const in a rule changes what happens here.
            if constexpr (std::is_const_v<Record>)
                return rule(realm, hero, arguments...);
            else
                return rule(realm, realm.Edit(hero.id), arguments...);
        });
    }

private:
    Realm& realm;
    HubMethods::Table& methods;
};

/// The calls whose arguments say in some other way whose hero they are about.
void BindIrregularCalls(Realm& realm, Binder& bind) {
    using namespace HubCalls;
    using InstanceId = Id<WorldObjectInstanceBlueprint>;

    // These entries outlive the function, so they may capture the realm, which the reference
    // stands for, but no local variable.
    bind.Any(Server_GetServerInfo, [&](Caller&) { return realm.serverInfo; });
    bind.Any(Utils_GetCurrentTime, [&](Caller&) { return TimeDto{realm.Now()}; });
    bind.Any(Blueprints_GetAllBlueprints, [&](Caller&) { return ToDto(realm.data.Blueprints()); });
    bind.Any(Hero_CreateHero, [&](Caller& caller, std::int64_t userId, const std::string& name, HeroClass heroClass) {
        RequireSelf(caller, userId);
        return ToDto(CreateHero(realm, userId, name, heroClass));
    });
    bind.Any(Hero_GetHeroesByUser, [&](Caller& caller, std::int64_t userId) {
        RequireSelf(caller, userId);
        return GetHeroesByUser(realm, userId);
    });
    bind.Any(Inventory_GetInventory, [&](Caller& caller, std::int64_t inventoryId) {
        // An inventory is found through its hero. An unknown id gives notFound, and another user's
        // gives notYours.
        for (const auto& [heroId, hero] : realm.Heroes())
            if (hero.inventoryId == inventoryId)
                return GetInventory(realm, OwnHero(realm, caller, heroId));
        throw Refusal(Refusal::notFound, "There is no such inventory.");
    });
    bind.Any(Chat_SendMessage, [&](Caller& caller, const ChatMessageDto& message) {
        return SendMessage(realm, OwnHero(realm, caller, message.heroId), message);
    });
    // An outcome id names no hero, so the rule is given the user id instead, and caller.heroId
    // stays.
    bind.Any(Combat_ConsumeCombatOutcome, [&](Caller& caller, std::int64_t outcomeId) {
        return ConsumeCombatOutcome(realm, caller.userId, outcomeId);
    });
    // The hero comes second here, where Own expects it first.
    bind.Any(GroupFight_JoinGroup, [&](Caller& caller, InstanceId instanceId, std::int64_t heroId) {
        return JoinGroup(realm, OwnHero(realm, caller, heroId), instanceId);
    });
    bind.Any(GroupFight_LeaveGroup, [&](Caller& caller, InstanceId instanceId, std::int64_t heroId) {
        return LeaveGroup(realm, OwnHero(realm, caller, heroId), instanceId);
    });
    bind.Any(GroupFight_StartGroupFight, [&](Caller& caller, const GroupFightDto& group, std::int64_t heroId) {
        return StartGroupFight(realm, OwnHero(realm, caller, heroId), group);
    });
}

template <class Payload>
std::string EncodePush(const Payload& payload) {
    using namespace HubPushes;
    // Looked up by payload type, so each type may stand here only once, and a push whose type is
    // not listed does not compile.
    constexpr std::tuple pushes{Hero_HeroProfileUpdated, Activity_HeroActivityUpdated, Server_BlueprintsRefreshed,
                                Chat_ChatMessageUpdated, GroupFight_GroupUpdated,      Movement_HeroMovementUpdated};
    // Type 1 is an invocation; as it has no invocationId, the client owes no answer.
    return fmt::format(R"({{"type":1,"target":"{}","arguments":[{}]}})", std::get<HubPush<Payload>>(pushes).method,
                       Json::Serialize(payload, JsonDialect::Hub));
}

} // namespace

HubMethods::HubMethods(Realm& realm) {
    using namespace HubCalls;
    Binder bind(realm, methods);
    BindIrregularCalls(realm, bind);

    bind.Public(Hero_GetEquippedItem, GetEquippedItems);
    bind.Public(Hero_GetPublicProfile, GetPublicProfiles);
    bind.Public(Chat_GetChatByZone, GetChatByZone);
    bind.Public(GroupFight_GetFightOutcome, GetFightOutcome);
    bind.Public(Leaderboards_GetTopEntries, GetTopEntries);

    bind.Own(Hero_EquipItem, EquipItem);
    bind.Own(Hero_UnequipItem, UnequipItem);
    bind.Own(Hero_GetEquippedItemIds, GetEquippedItemIds);
    bind.Own(Inventory_SellItem, SellItem);
    bind.Own(Inventory_SellItems, SellItems);
    bind.Own(Inventory_PurchaseInventoryUpgrade, PurchaseInventoryUpgrade);
    bind.Own(Activity_UpdateHeroActivity, UpdateHeroActivity);
    bind.Own(Movement_GetHeroMovement, GetHeroMovement);
    bind.Own(Movement_MoveHeroByOffset, MoveHeroByOffset);
    bind.Own(Skills_GetActiveSkills, GetActiveSkills);
    bind.Own(Skills_UpdateActiveSkills, UpdateActiveSkills);
    bind.Own(Skills_PurchaseUpgrade, PurchaseSkillUpgrade);
    bind.Own(Skills_GetProgressionByHero, GetSkillLevels);
    bind.Own(Combat_FightEncounter, FightEncounter);
    bind.Own(Combat_GetDeferredCombatOutcomes, GetDeferredCombatOutcomes);
    bind.Own(Wallet_GetWallet, GetWallet);
    // ConsumeGather takes a writable HeroRecord and so goes through realm.Edit; the two log calls
    // below take it as const and do not.
    bind.Own(Gather_ConsumeGather, ConsumeGather);
    bind.Own(Vendor_PurchaseProduct, PurchaseProduct);
    bind.Own(Quest_GetQuestState, GetQuestState);
    bind.Own(Quest_AcceptQuest, AcceptQuest);
    bind.Own(Quest_AbandonQuest, AbandonQuest);
    bind.Own(Quest_ClaimQuest, ClaimQuest);
    bind.Own(Quest_ProgressQuest, ProgressQuest);
    bind.Own(Progression_GetProgression, GetProgression);
    bind.Own(Idle_ConsumeIdle, ConsumeIdle);
    bind.Own(Idle_QuickIdle, QuickIdle);
    bind.Own(Logs_GetDefeatedEncounterLogs, GetDefeatedEncounterLogs);
    bind.Own(Logs_GetConsumedGatherLogsByWorldObject, GetConsumedGatherLogs);
    bind.Own(Areas_GetDiscoveredAreas, GetDiscoveredAreas);
    bind.Own(Areas_DiscoverArea, DiscoverArea);
}

std::string HubMethods::Call(Caller& caller, std::string_view method, JsonView arguments) const {
    const auto found = methods.find(method);
    if (found == methods.end())
        throw KeyNotFoundError("The sandbox has no such method.");
    return found->second(caller, arguments);
}

// HubSession sends this as the `result` of a completion; the hub's own `error` is for calls that
// threw.
std::string HubMethods::Failure(int code, std::string_view message) {
    return Json::Serialize(Response<>::Failure({code, std::string(message)}), JsonDialect::Hub);
}

std::string HubMethods::Encode(const Push& push) {
    return std::visit([](const auto& payload) { return EncodePush(payload); }, push.payload);
}

} // namespace tolvaris::sandbox
