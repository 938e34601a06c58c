/*
 * Drives the game client from login to disposal against a scripted server, on a virtual clock that
 * moves only inside Run. Login builds a factory and answers its first HTTP request; Connected goes
 * on from a client that is already up. Calls leave as hub frames that the tests parse from the
 * server's record, and replies and pushes go back through the server's peer. What the client
 * reports gathers in two lists, log for its messages and trail for its events, and many checks
 * depend on their order.
 */
#include "ClientFixture.h"
#include "client/GameClientFactory.h"
#include "json/DefaultJsonSerializer.h"
#include "json/JsonValue.h"
#include "net/Deadline.h"
#include "protocol/records/BlueprintCollectionDto.h"

#include <cmath>

namespace tolvaris {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Member names differ in letter case here and one is unknown; login must accept both. SECRET is a
// marker word that the tests search the log for.
constexpr const char* session =
    R"({"Result":{"userId":3,"SessionToken":"SECRET","blueprintTimestamp":"2025-02-03T00:00:00Z"},"Other":1})";

class Login : public ClientFixture {
protected:
    // The lambda looks up dispatcher at each call, so a test can replace the dispatcher after the
    // client exists. The task may come back faulted or unfinished: Finished gives it 50 frames,
    // about five virtual seconds.
    Task<std::unique_ptr<IGameClient>> Create(int status, std::string body) {
        const auto dispatch = [this](std::function<void()> action) { dispatcher(std::move(action)); };
        return Answered(factory.CreateClient("TICKET\"1", dispatch), status, std::move(body));
    }

    // Members are built in this order, after the base's network and scheduler, which the factory
    // and the dispatcher need. The logger writes into log, so log stands before the factory and
    // outlives it.
    MainThreadDispatcher dispatcher = DispatcherOf(scheduler.MainThread());
    std::vector<std::string> log;
    GameClientFactory factory{
        network,
        std::make_shared<DefaultJsonSerializer>(),
        {"game.test:8443/live", true, [this](const LogEntry& entry) { log.push_back(entry.message); }}};
};

TEST_F(Login, ExchangesTheTicketAndOpensTheHub) {
    const auto client = Create(200, session).Result();

    EXPECT_EQ(server.requests[0].url, "https://game.test:8443/live/api/game/user/login-user");
    EXPECT_EQ(server.requests[0].body, R"("TICKET\"1")");
    EXPECT_THAT(std::string(server.requests[0].Header("Content-Type")), StartsWith("application/json"));
    // By the third request the client holds the session token, which travels in the socket's
    // address; the log lines below name the server without it.
    EXPECT_THAT(server.requests[2].url, StartsWith("wss://game.test:8443/live/gameHub?access_token=SECRET&"));
    EXPECT_EQ(client->UserId(), 3);
    EXPECT_EQ(client->BlueprintTimestamp(), DateTime::FromCivil(2025, 2, 3));
    EXPECT_THAT(log, ElementsAre("Logging in", "Logged in", "Connecting to game.test:8443/live",
                                 "Connected to game.test:8443/live"));
}

TEST_F(Login, FailsWithoutAUsableSessionAndTellsNoSecret) {
    EXPECT_EQ(ErrorOf<Error>(Create(401, session)), "Failed to login: Unauthorized");
    // None of these bodies gives a usable session: no result, no JSON, a user id of the wrong
    // type, no token, or a token with a space or line break, which does not fit in an address.
    // Each must fail after one request, before the hub is tried.
    for (const char* body : {"null", "{}", R"({"result":null})", "<html>SECRET", R"({"result":{"userId":"SECRET"}})",
                             R"({"result":{"userId":3}})", R"({"result":{"sessionToken":"SECRET x"}})",
                             R"({"result":{"sessionToken":"SECRET\r\n"}})"}) {
        server.requests.clear();
        EXPECT_TRUE(Create(200, body).IsFaulted()) << body;
        EXPECT_EQ(server.requests.size(), 1u) << body;
        EXPECT_THAT(log.back(), StartsWith("Exception during Start"));
    }

    // Here the login succeeds and the socket fails, so a real token is at hand when the error is
    // logged. The log also holds the attempts above, whose unreadable bodies must not be quoted.
    server.refusesSockets = true;
    EXPECT_TRUE(Create(200, session).IsFaulted());
    EXPECT_THAT(log, Each(Not(HasSubstr("SECRET"))));
    EXPECT_THAT(log, Each(Not(HasSubstr("TICKET"))));
}

TEST_F(Login, ALoginThatIsNeverAnsweredFailsAtItsDeadline) {
    server.holdsRequests = true;
    // Calls the factory directly, since Create would queue an answer and move the clock. After 29
    // s the login still waits; at 31 s it has passed the limit of 30.
    const auto client = factory.CreateClient("TICKET", nullptr);
    Run(29);
    EXPECT_FALSE(client.IsCompleted());
    Run(2);
    EXPECT_THAT(ErrorOf<TimeoutError>(client), HasSubstr("within 30 s"));
}

TEST(RetryPolicy, GrowsFromFiveSecondsToFifteen) {
    // The delays fit 5 s plus one per attempt, up to 15: 5 + 1 = 6, 5 + 10 = 15, and 500 attempts
    // still give 15.
    for (const auto& [attempts, seconds] : {std::pair{0, 5}, {1, 6}, {10, 15}, {11, 15}, {500, 15}})
        EXPECT_EQ(RetryPolicy::NextRetryDelay(attempts), seconds);
}

class Connected : public Login {
protected:
    // The client is connected before anything is subscribed, so trail starts empty, without a
    // first "up".
    Connected() : client(Create(200, session).Result()) {
        subscriptions += client->pendingRequestStarted.Subscribe([this] { trail.push_back("waiting"); });
        subscriptions += client->pendingRequestEnded.Subscribe([this] { trail.push_back("waited"); });
        subscriptions += client->connectionStateChanged.Subscribe([this](HubConnectionState state) {
            trail.push_back(state == HubConnectionState::Connected ? "up" : "down");
        });
    }

    // Reads the newest frame the server has received, so one must exist. Pumping first delivers
    // what the client has just written; the last byte is a record separator, which is not JSON and
    // is cut off.
    JsonValue LastCall() {
        network.Pump();
        const std::string& frame = server.frames.back();
        return JsonValue::Parse(std::string_view(frame).substr(0, frame.size() - 1));
    }

    /// The method and the arguments of the call just made.
    template <class T>
    std::string Sent(const Task<T>&) {
        // The task is not awaited: evaluating the argument has already made the call, and its
        // frame is read before another call can follow.
        const JsonValue call = LastCall();
        return call["target"].AsString() + call["arguments"].ToString();
    }

    /// Completes the latest call with these members.
    template <class T>
    T Completed(const Task<T>& task, std::string_view members) {
        // Takes the invocation id from the newest frame, so the task must belong to the latest
        // call. The members go in as raw JSON text, which lets a test send an error or leave the
        // result out.
        server.peer->Send(fmt::format(R"({{"type":3,"invocationId":{},{}}}{})", LastCall()["invocationId"].ToString(),
                                      members, '\x1E'));
        return Finished(task).Result();
    }

    void Push(std::string_view target, std::string_view payload) {
        // Message type 1 calls a method on the client. Two frames then pass, to give the event
        // time to reach its listeners before this returns.
        server.peer->Send(fmt::format(R"({{"type":1,"target":"{}","arguments":[{}]}}{})", target, payload, '\x1E'));
        Run(0.2);
    }

    // Members are destroyed from the last up: the subscriptions end before trail and the client
    // go, so a late event cannot write to a dead list.
    std::unique_ptr<IGameClient> client;
    std::vector<std::string> trail;
    Subscriptions subscriptions;
};

TEST_F(Connected, WhatTheDispatcherStillHoldsAtDisposalDoesNothing) {
    std::vector<std::function<void()>> held;
    dispatcher = [&](std::function<void()> action) { held.push_back(std::move(action)); };
    subscriptions += client->Chat().chatMessageUpdated.Subscribe(
        [this](const ChatMessageDto& chat) { trail.push_back(chat.message); });
    Push("Chat_ChatMessageUpdated", R"({"message":"hello"})");
    network.CutConnections();
    Run(0.2);
    const auto runHeld = [&] { std::ranges::for_each(held, [](const auto& action) { action(); }); };

    EXPECT_THAT(trail, ElementsAre());
    runHeld();
    EXPECT_THAT(trail, ElementsAre("hello", "down"));
    client->DisposeAsync().Result();
    // held is not emptied, so these rounds run the same actions again, first with the client
    // disposed and then with it destroyed. They must neither raise events nor touch the freed
    // client.
    runHeld();
    client.reset();
    runHeld();
    EXPECT_THAT(trail, ElementsAre("hello", "down"));
}

TEST_F(Connected, EachOperationIsOneCallWithItsArgumentsInOrder) {
    IGameClient& c = *client;
    const Guid item = *Guid::Parse("00000000-0000-0000-0000-0000000000ab");
    const std::string itemJson = R"("00000000-0000-0000-0000-0000000000ab")";
    const DateTime day = DateTime::FromCivil(2025, 2, 3);

    // Elements in braces are evaluated from first to last, so each call's frame is read before the
    // next call is made. The expected text fixes method name, argument order and JSON form: enums
    // are numbers, and some ids are wrapped in an object while others are plain.
    const std::pair<std::string, std::string> calls[] = {
        {Sent(c.Hero().CreateHero(1, "Mira", HeroClass::Hunter)), R"(Hero_CreateHero[1,"Mira",2])"},
        {Sent(c.Hero().EquipItem(1, item)), "Hero_EquipItem[1," + itemJson + "]"},
        {Sent(c.Hero().GetEquippedItem(1)), "Hero_GetEquippedItem[1]"},
        {Sent(c.Hero().GetEquippedItemIds(1)), "Hero_GetEquippedItemIds[1]"},
        {Sent(c.Hero().GetHeroesByUser(1)), "Hero_GetHeroesByUser[1]"},
        {Sent(c.Hero().UnequipItem(1, item)), "Hero_UnequipItem[1," + itemJson + "]"},
        {Sent(c.Hero().GetPublicProfile({1, 2})), "Hero_GetPublicProfile[[1,2]]"},
        {Sent(c.Blueprints().GetAllBlueprints()), "Blueprints_GetAllBlueprints[]"},
        {Sent(c.Blueprints().GetBaseStatsBlueprint(1)), "Blueprints_GetBaseStatsBlueprint[1]"},
        {Sent(c.Blueprints().GetZoneBlueprintsFromVersion(1)), "Blueprints_GetZoneBlueprintsFromVersion[1]"},
        {Sent(c.Blueprints().GetMobBlueprints(1)), "Blueprints_GetMobBlueprints[1]"},
        {Sent(c.Inventory().GetInventory(1)), "Inventory_GetInventory[1]"},
        {Sent(c.Inventory().SellItem(1, 2, item)), "Inventory_SellItem[1,2," + itemJson + "]"},
        {Sent(c.Inventory().SellItems(1, 2, {item})), "Inventory_SellItems[1,2,[" + itemJson + "]]"},
        {Sent(c.Inventory().PurchaseInventoryUpgrade(1, 2)), R"(Inventory_PurchaseInventoryUpgrade[1,{"value":2}])"},
        {Sent(c.Activity().UpdateHeroActivity(1, HeroActivityType::LookingForGroup)),
         "Activity_UpdateHeroActivity[1,3]"},
        {Sent(c.Server().GetServerInfo()), "Server_GetServerInfo[]"},
        {Sent(c.Chat().GetChatByZone(1, 2)), R"(Chat_GetChatByZone[{"value":1},2])"},
        {Sent(c.Chat().SendMessage({1, 2, day, 3, "Hi", true})),
         R"(Chat_SendMessage[{"id":{"value":1},"heroId":2,"timestamp":"2025-02-03T00:00:00Z",)"
         R"("zoneId":{"value":3},"message":"Hi","isNearby":true}])"},
        {Sent(c.GroupFight().JoinGroup(1, 2)), R"(GroupFight_JoinGroup[{"value":1},2])"},
        {Sent(c.GroupFight().LeaveGroup(1, 2)), R"(GroupFight_LeaveGroup[{"value":1},2])"},
        {Sent(c.GroupFight().StartGroupFight({.instanceId = 1}, 2)),
         R"(GroupFight_StartGroupFight[{"instanceId":{"value":1},"heroes":null,"timestamps":null,"sequenceId":0},2])"},
        {Sent(c.GroupFight().GetFightOutcome(1, 2)), R"(GroupFight_GetFightOutcome[{"value":1},2])"},
        {Sent(c.Movement().GetHeroMovement(1)), "Movement_GetHeroMovement[1]"},
        {Sent(c.Movement().MoveHero(1, {})), "Movement_MoveHero[1,[]]"},
        {Sent(c.Movement().MoveHeroByOffset(1, {{.endOffset = 0.5}})),
         R"(Movement_MoveHeroByOffset[1,[{"startOffset":0,"endOffset":0.5,"from":null,"to":{"x":0,"y":0,"z":0},)"
         R"("type":0,"zoneId":0,"areaId":{"value":0}}]])"},
        {Sent(c.User().CreateHero(1, "Mira", HeroClass::Hunter)), R"(User_CreateHero[1,"Mira",2])"},
        {Sent(c.User().LoginUser("t")), R"(User_LoginUser["t"])"},
        {Sent(c.Utils().GetCurrentTime()), "Utils_GetCurrentTime[]"},
        {Sent(c.Leaderboards().GetTopEntries(1, 2)), R"(Leaderboards_GetTopEntries[{"value":1},2])"},
        {Sent(c.Skills().GetActiveSkills(1)), "Skills_GetActiveSkills[1]"},
        {Sent(c.Skills().UpdateActiveSkills(1, {2, 3})), R"(Skills_UpdateActiveSkills[1,[{"value":2},{"value":3}]])"},
        {Sent(c.Skills().PurchaseUpgrade(1, 2, 3)), R"(Skills_PurchaseUpgrade[1,{"value":2},3])"},
        {Sent(c.Skills().GetProgressionByHero(1)), "Skills_GetProgressionByHero[1]"},
        {Sent(c.Combat().FightEncounter(1, {2}, {})), R"(Combat_FightEncounter[1,[{"value":2}],[]])"},
        {Sent(c.Combat().FightPlayer({1}, {2})), "Combat_FightPlayer[[1],[2]]"},
        {Sent(c.Combat().ConsumeCombatOutcome(1)), "Combat_ConsumeCombatOutcome[1]"},
        {Sent(c.Combat().GetDeferredCombatOutcomes(1)), "Combat_GetDeferredCombatOutcomes[1]"},
        {Sent(c.Wallet().GetWallet(1)), "Wallet_GetWallet[1]"},
        {Sent(c.Gather().ConsumeGather(1, 2, 3)), R"(Gather_ConsumeGather[1,{"value":2},{"value":3}])"},
        {Sent(c.Vendor().PurchaseProduct(1, 2, 3)), R"(Vendor_PurchaseProduct[1,{"value":2},{"value":3}])"},
        {Sent(c.Quest().GetQuestState(1)), "Quest_GetQuestState[1]"},
        {Sent(c.Quest().AcceptQuest(1, 2)), R"(Quest_AcceptQuest[1,{"value":2}])"},
        {Sent(c.Quest().AbandonQuest(1, 2)), R"(Quest_AbandonQuest[1,{"value":2}])"},
        {Sent(c.Quest().ClaimQuest(1, 2)), R"(Quest_ClaimQuest[1,{"value":2}])"},
        {Sent(c.Quest().ProgressQuest(1, 2, {3, 4})), R"(Quest_ProgressQuest[1,{"value":2},[3,4]])"},
        {Sent(c.Progression().GetProgression(1)), "Progression_GetProgression[1]"},
        {Sent(c.Idle().ConsumeIdle(1)), "Idle_ConsumeIdle[1]"},
        {Sent(c.Idle().QuickIdle(1, 2)), R"(Idle_QuickIdle[1,{"value":2}])"},
        {Sent(c.Logs().GetDefeatedEncounterLogs(1, day, day.AddSeconds(1))),
         R"(Logs_GetDefeatedEncounterLogs[1,"2025-02-03T00:00:00Z","2025-02-03T00:00:01Z"])"},
        {Sent(c.Logs().GetConsumedGatherLogsByWorldObject(1)), "Logs_GetConsumedGatherLogsByWorldObject[1]"},
        {Sent(c.Areas().GetDiscoveredAreas(1)), "Areas_GetDiscoveredAreas[1]"},
        {Sent(c.Areas().DiscoverArea(1, 2)), "Areas_DiscoverArea[1,2]"},
    };
    for (const auto& [sent, expected] : calls)
        EXPECT_EQ(sent, expected);
    EXPECT_THAT(trail, ElementsAre());
}

TEST_F(Connected, TheServersEnvelopeArrivesUnchanged) {
    const auto refused = Completed(client->Wallet().GetWallet(7),
                                   R"("result":{"status":{"code":404,"message":"Gone"},"result":{"heroId":7}})");
    EXPECT_EQ(refused.status.code, 404);
    EXPECT_EQ(refused.status.message, "Gone");
    EXPECT_EQ(refused.result->heroId, 7);

    EXPECT_THAT(*Completed(client->Areas().GetDiscoveredAreas(7), R"("result":{"result":[4,5]})").result,
                ElementsAre(4, 5));
    // A reply without a status counts as success.
    EXPECT_TRUE(Completed(client->Areas().DiscoverArea(7, 4), R"("result":{})").IsSuccessful());
}

TEST_F(Connected, ABadReplyOrArgumentFailsOnlyItsOwnCall) {
    const auto other = client->Utils().GetCurrentTime();
    const std::pair<const char*, const char*> cases[] = {
        {R"("result":null)", "expected an object"},
        {R"("other":1)", "expected an object"},
        {R"("error":"Boom")", "Boom"},
        {R"("result":{"result":{"currencies":[{"amount":"x"}]}})", "result.currencies[0].amount"},
    };
    // A bad reply becomes a status of 500, not an exception. A null result and a missing one give
    // the same message, and a value of the wrong type is reported with its path in the reply.
    for (const auto& [members, message] : cases) {
        const Status status = Completed(client->Wallet().GetWallet(7), members).status;
        EXPECT_EQ(status.code, 500);
        EXPECT_THAT(status.message, HasSubstr(message));
    }
    // JSON has no NaN, so the argument cannot be written. The result is read with no Run in
    // between: the call has failed by the time it returns.
    EXPECT_EQ(client->Movement().MoveHeroByOffset(7, {{.endOffset = std::nan("")}}).Result().status.code, 500);
    EXPECT_FALSE(other.IsCompleted());
}

TEST_F(Connected, PushesBecomeEventsUntilDisposal) {
    // Nobody listens yet, and the push is not kept for later: 99 is missing from the list at the
    // end.
    Push("Chat_ChatMessageUpdated", R"({"heroId":99})");

    std::vector<std::int64_t> heard;
    const auto noteHero = [&](const auto& payload) { heard.push_back(payload.heroId); };
    subscriptions += client->Hero().heroProfileUpdated.Subscribe(noteHero);
    subscriptions += client->Activity().heroActivityUpdated.Subscribe(noteHero);
    subscriptions += client->Chat().chatMessageUpdated.Subscribe(noteHero);
    subscriptions += client->Movement().heroMovementUpdated.Subscribe(noteHero);
    subscriptions +=
        client->Server().blueprintsRefreshed.Subscribe([&](const auto& dto) { heard.push_back(dto.version); });
    subscriptions +=
        client->GroupFight().groupUpdated.Subscribe([&](const auto& dto) { heard.push_back(dto.group->sequenceId); });

    Push("Hero_HeroProfileUpdated", R"({"heroId":1})");
    Push("Activity_HeroActivityUpdated", R"({"heroId":2})");
    Push("Chat_ChatMessageUpdated", "null");
    Push("Chat_ChatMessageUpdated", R"({"heroId":3,"message":null})");
    Push("Movement_HeroMovementUpdated", R"({"heroId":4})");
    Push("Server_BlueprintsRefreshed", R"({"version":5})");
    // The listener follows dto.group without a check, so a null group must not become an event.
    // The null chat payload above is dropped likewise, while a null text inside a message is
    // accepted.
    Push("GroupFight_GroupUpdated", R"({"group":null})");
    Push("GroupFight_GroupUpdated", R"({"group":{"sequenceId":6}})");
    client->DisposeAsync().Result();
    Push("Hero_HeroProfileUpdated", R"({"heroId":7})");

    EXPECT_THAT(heard, ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(Connected, ARequestWaitsForTheConnectionToReturn) {
    const auto lost = client->Wallet().GetWallet(1);
    network.CutConnections();
    EXPECT_EQ(Finished(lost).Result().status.code, 500);
    EXPECT_EQ(client->ConnectionState(), HubConnectionState::Reconnecting);

    const auto waiting = client->Wallet().GetWallet(2);
    // The first retry delay is 5 s, so 7 s are enough. The request is released after the state
    // change, which is why "up" stands before "waited".
    Run(7);
    EXPECT_THAT(trail, ElementsAre("down", "waiting", "up", "waited"));
    EXPECT_TRUE(Completed(waiting, R"("result":{"result":{}})").IsSuccessful());
    EXPECT_EQ(log.back(), "Reconnected public");
}

TEST_F(Connected, RequestsGiveUpAfterTwentySeconds) {
    // Going offline, unlike a cut, also keeps the retries from succeeding, so the requests run
    // into their limit.
    network.SetOnline(false);
    Run(0.5);
    const auto first = client->Wallet().GetWallet(1);
    const auto second = client->Quest().AbandonQuest(1, 2);

    // Both requests are open after 19.5 s and closed after 20.5 s, and each reports its own start
    // and end of waiting.
    Run(19.5);
    EXPECT_FALSE(first.IsCompleted());
    Run(1);
    EXPECT_EQ(first.Result().status.code, 503);
    EXPECT_EQ(second.Result().status.code, 503);
    EXPECT_THAT(trail, ElementsAre("down", "waiting", "waiting", "waited", "waited"));
    EXPECT_THAT(log, Each(Not(HasSubstr("SECRET"))));
}

TEST_F(Connected, ACallWithoutAnAnswerEndsWithItsOwnStatus) {
    const auto call = client->Wallet().GetWallet(1);
    // Messages of type 6 are pings. They arrive every 8 s for 32 s, so the connection stays alive
    // while the call goes unanswered past its limit.
    for (int ping = 0; ping < 4; ++ping) {
        server.peer->Send("{\"type\":6}\x1E");
        Run(8);
    }
    EXPECT_EQ(call.Result().status.code, StatusCodes::TimedOut);
    EXPECT_EQ(client->ConnectionState(), HubConnectionState::Connected);
}

TEST_F(Connected, AForgottenSessionTokenIsExchangedForANewOne) {
    // The first request after the cut, at index 3, gets the 401; the new login follows at index 4
    // with the original ticket. Two retry delays, 5 + 6 = 11 s, fit in the 13 s.
    server.answers = {{401, ""}, {200, R"({"result":{"userId":3,"sessionToken":"RENEWED"}})"}};
    network.CutConnections();
    Run(13);

    EXPECT_EQ(server.requests.at(4).url, "https://game.test:8443/live/api/game/user/login-user");
    EXPECT_EQ(server.requests.at(4).body, R"("TICKET\"1")");
    EXPECT_THAT(server.requests.back().url, StartsWith("wss://game.test:8443/live/gameHub?access_token=RENEWED&"));
    EXPECT_EQ(client->ConnectionState(), HubConnectionState::Connected);
    EXPECT_EQ(client->UserId(), 3);
}

TEST_F(Connected, AFailingListenerHarmsOnlyTheRequest) {
    // The fixture's own listeners subscribed earlier and still note each event. An error in a
    // state listener is swallowed and the reconnection goes on; one in pendingRequestStarted fails
    // the request with 555, yet the end of waiting is still reported.
    subscriptions += client->connectionStateChanged.Subscribe([] { throw Error("Ignored"); });
    subscriptions += client->pendingRequestStarted.Subscribe([] { throw Error("Oops"); });
    network.CutConnections();
    Run(0.5);

    const Status status = client->Wallet().GetWallet(1).Result().status;
    EXPECT_EQ(status.code, 555);
    EXPECT_EQ(status.message, "Clientside exception: Oops");
    Run(7);
    EXPECT_THAT(trail, ElementsAre("down", "waiting", "waited", "up"));
}

TEST_F(Connected, DisposalCancelsACallUnderWay) {
    const auto sent = client->Wallet().GetWallet(1);
    client->DisposeAsync().Result();

    // A call cut off by disposal ends with 499, while one made afterwards ends with 555. Disposal
    // raises no "down".
    EXPECT_EQ(sent.Result().status.code, 499);
    EXPECT_EQ(sent.Result().status.message, "Operation canceled");
    EXPECT_EQ(Finished(client->Wallet().GetWallet(1)).Result().status.code, 555);
    EXPECT_THAT(trail, ElementsAre());
}

TEST_F(Connected, AWaitingRequestSurvivesItsClient) {
    network.SetOnline(false);
    Run(0.5);
    const auto waiting = client->Wallet().GetWallet(1);
    // Destroying the client must end the request it still holds, not leave it hanging. Finished
    // runs about 5 s, so this 555 comes well before the limit of 20 s.
    client.reset();

    EXPECT_EQ(Finished(waiting).Result().status.code, 555);
}

} // namespace
} // namespace tolvaris
