/*
 * Drives a `HubConnection` against a scripted server over an in-memory network, on a clock that
 * moves only in `Run`. A test calls `Start` first, which makes the hub and connects it; `Call` and
 * `Say` depend on that, as they use `hub` and `server.peer`. Results are read from finished tasks,
 * from `trail`, which records the hub's events in order, and from the requests and frames that the
 * server kept. The last test feeds `HubFraming` directly, without a connection.
 */
#include "net/HubConnection.h"

#include "ScriptedHub.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "net/Deadline.h"
#include "net/HubNegotiation.h"
#include "net/MemoryNetwork.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;
using enum HubConnectionState;

std::int64_t ReadNumber(JsonView json) {
    return json.AsInt64();
}

// Members are destroyed in reverse order, so `server` comes before `network`, which refers to it:
// the handler of a client that is still connected clears `server.peer` when it goes. Likewise
// `trail` outlives the subscriptions that write to it.
class Hub : public testing::Test {
protected:
    // Steps in eighths of a second, which floating point holds exactly, so long runs do not drift:
    // `Run(0.25)` is two frames, `Run(1.5)` twelve. The network gets its turn before a deadline
    // that falls in the same frame.
    void Run(double seconds) {
        for (int frame = 0; frame < seconds * 8; ++frame) {
            network.Pump();
            scheduler.Tick(0.125);
        }
    }

    Task<> Start(std::string url = "https://game.test/gameHub?access_token=SECRET") {
        // The wait before a reconnection grows with the attempts: 5 s for 0, 6 s for 1. The `Run`
        // lengths of the reconnection tests are chosen to fit.
        hub = MakeRef<HubConnection>(network, url, [](int attempts) { return 5 + attempts; });
        subscriptions += hub->reconnecting.Subscribe([this] { trail.push_back("reconnecting"); });
        subscriptions += hub->reconnected.Subscribe([this](const std::string& id) { trail.push_back("back " + id); });
        subscriptions += hub->closed.Subscribe([this](const std::string& why) { trail.push_back("closed " + why); });
        subscriptions +=
            hub->On<std::int64_t>("Tick", ReadNumber, [this](std::int64_t n) { trail.push_back(std::to_string(n)); });
        const Task<> start = hub->Start();
        // Enough for negotiation and handshake with a server that answers. With one that does not,
        // the task is returned unfinished, so a test can run on and watch its deadline.
        Run(2);
        return start;
    }

    Task<std::int64_t> Call() { return hub->Invoke<std::int64_t>("Add", "[1,2]", ReadNumber); }

    /// Sends one frame, with '|' for the separator.
    void Say(std::string frame) {
        // Replaces each '|', so the JSON of a frame cannot contain one of its own.
        std::ranges::replace(frame, '|', '\x1E');
        server.peer->Send(frame);
        Run(0.25);
    }

    ScriptedHub server;
    MemoryNetwork network{server};
    std::vector<std::string> trail;
    Scheduler scheduler{DateTime::FromCivil(2025, 1, 1)};
    Ref<HubConnection> hub;
    Subscriptions subscriptions;
};

TEST_F(Hub, NegotiatesShakesHandsAndCalls) {
    Start().Result();
    const auto sum = Call();
    // The first call after a start has the id 2, the next one 3; scripted answers must use these
    // numbers.
    Say(R"({"type":3,"invocationId":"2","result":3}|)");

    EXPECT_EQ(sum.Result(), 3);
    EXPECT_EQ(server.requests[0].method, "POST");
    EXPECT_EQ(server.requests[0].url, "https://game.test/gameHub/negotiate?access_token=SECRET&negotiateVersion=1");
    // The id is the offer's `connectionToken`, not its public `connectionId`. Its '+' is escaped,
    // because in a query a bare '+' can be read as a space.
    EXPECT_EQ(server.requests[1].url, "wss://game.test/gameHub?access_token=SECRET&id=a%2Bb");
    EXPECT_THAT(server.frames, ElementsAre("{\"protocol\":\"json\",\"version\":1}\x1E",
                                           R"({"type":1,"invocationId":"2","target":"Add","arguments":[1,2]})"
                                           "\x1E"));
}

TEST_F(Hub, FollowsARedirectToAServerOfVersionZero) {
    // The first answer redirects with a token of its own, which travels as a bearer header, and
    // the old query is left behind. The second has no `negotiateVersion` and no `connectionToken`,
    // so its `connectionId` becomes the id.
    server.answers = {{200, R"({"url":"https://edge.test/client/?hub=game","accessToken":"pass"})"},
                      {200, R"({"connectionId":"old","availableTransports":[{"transport":"WebSockets"}]})"}};
    Start().Result();

    EXPECT_EQ(server.requests[1].url, "https://edge.test/client/negotiate?hub=game&negotiateVersion=1");
    EXPECT_EQ(server.requests[2].url, "wss://edge.test/client/?hub=game&id=old");
    EXPECT_EQ(server.requests[2].Header("authorization"), "Bearer pass");
}

TEST_F(Hub, AFailedStartSaysWhyWithoutTheToken) {
    // Redirects to the address it came from, so that only a limit on redirects ends the
    // negotiation.
    const HttpResponse loop{200, R"({"url":"https://game.test/gameHub?access_token=SECRET"})"};
    const std::pair<std::deque<HttpResponse>, const char*> cases[] = {
        {{{401, ""}}, "Unauthorized"},
        {{{200, "<html>SECRET"}}, "unreadable"},
        {{{200, R"({"error":"Full"})"}}, "Full"},
        {{{200, R"({"connectionId":"c","availableTransports":[{"transport":"LongPolling"}]})"}}, "WebSockets"},
        {{{200, R"({"url":"http://edge.test/?SECRET"})"}}, "https to http"},
        {{{200, R"({"url":"https://edge.test/","accessToken":"SECRET\r\nX: y"})"}}, "control character"},
        {std::deque(11, loop), "too often"},
    };
    for (const auto& [answers, reason] : cases) {
        server.answers = answers;
        EXPECT_THAT(ErrorOf<NetworkError>(Start()), AllOf(HasSubstr(reason), Not(HasSubstr("SECRET"))));
        EXPECT_EQ(hub->State(), Disconnected);
    }
    // `ErrorOf` gives "(no error)" when nothing is thrown, which would match here too; the state
    // check below shows that the start did fail.
    EXPECT_THAT(ErrorOf<NetworkError>(Start("https://game.test/gameHub?access_token=SECRET x")),
                Not(HasSubstr("SECRET")));
    EXPECT_EQ(hub->State(), Disconnected);

    server.handshakeAnswer = "{\"error\":\"No JSON here\"}\x1E";
    EXPECT_THAT(ErrorOf<NetworkError>(Start()), HasSubstr("No JSON here"));

    // Without a separator the handshake answer never ends. `Start` has already run 2 s, so the
    // task is still open at 14 s and must have failed by 16 s.
    server.handshakeAnswer = "{";
    const Task<> unanswered = Start();
    Run(12);
    EXPECT_FALSE(unanswered.IsCompleted());
    Run(2);
    EXPECT_THAT(ErrorOf<NetworkError>(unanswered), HasSubstr("in time"));
    // A start that fails is told by its task alone and raises no event.
    EXPECT_THAT(trail, ElementsAre());
}

TEST_F(Hub, ReadsJoinedAndSplitFramesAndSkipsWhatItDoesNotKnow) {
    // The handshake answer, a whole message and the beginning of the next arrive as one piece, so
    // what follows the handshake must be kept and read on.
    server.handshakeAnswer = "{}\x1E"
                             R"({"type":1,"target":"Tick","arguments":[1]})"
                             "\x1E"
                             R"({"type":1,"tar)";
    Start().Result();
    Say(R"(get":"Tick","argum)");
    // After the rest of the split message come a ping, an unknown type, a target without a handler
    // and an answer to an unknown call, whose separator arrives only with the next piece.
    Say(R"(ents":[2]}|{"type":6}|{"type":42}|{"type":1,"target":"Other","arguments":[]}|{"type":3,"invocationId":"x"})");
    // Puts `type` last, so reading may not depend on the order of the properties.
    Say(R"(|{"arguments":[3],"target":"Tick","type":1}|)");

    EXPECT_THAT(trail, ElementsAre("1", "2", "3"));
}

TEST_F(Hub, AnUnreadableMessageHarmsOnlyItsReceiver) {
    int errors = 0;
    const Subscription log = Log::Listen([&](const LogEntry&) { ++errors; });
    Start().Result();
    const Task<std::int64_t> calls[] = {Call(), Call(), Call(), Call()};
    // Both bad ticks have no caller to tell, so they go to the log and make up its two errors. The
    // bad answers to calls 2, 3 and 4 fail just those calls, even where the JSON breaks off after
    // the id, and call 5 still gets its result.
    Say(R"({"type":1,"target":"Tick","arguments":["one"]}|{"type":1,"target":"Tick","arguments":[1,]}|)"
        R"({"type":3,"invocationId":"2","error":"No such method"}|{"type":3,"invocationId":"3","result":"three"}|)"
        R"({"type":3,"invocationId":"4","result":[}|{"type":3,"invocationId":"5","result":3}|)");

    EXPECT_EQ(errors, 2);
    EXPECT_EQ(ErrorOf<HubError>(calls[0]), "No such method");
    EXPECT_THROW(calls[1].Result(), HubError);
    EXPECT_THROW(calls[2].Result(), HubError);
    EXPECT_EQ(calls[3].Result(), 3);
    EXPECT_THAT(trail, ElementsAre());

    const auto orphan = Call();
    // This names no receiver that could be failed alone, so the connection is given up, and the
    // waiting call with it.
    Say("garbage|");
    EXPECT_THROW(orphan.Result(), NetworkError);
}

TEST_F(Hub, PingsWhenIdleAndGivesUpOnASilentServer) {
    Start().Result();
    Run(20);
    EXPECT_THAT(server.frames, ElementsAre(testing::_, "{\"type\":6}\x1E"));
    Say(R"({"type":6}|)");

    const auto call = Call();
    // Counted from the ping above, `Say` included, this is 29.25 s of silence, and the next run
    // makes it 30.75 s; the limit lies between.
    Run(29);
    EXPECT_EQ(hub->State(), Connected);
    Run(1.5);
    EXPECT_EQ(hub->State(), Reconnecting);
    EXPECT_THAT(ErrorOf<NetworkError>(call), HasSubstr("silent"));
}

TEST_F(Hub, ACallThatIsNeverAnsweredFailsAtItsDeadlineAndOthersGoOn) {
    Start().Result();
    const auto call = Call();
    // A ping every 10.25 s keeps the connection from counting as silent, so only the call's own
    // deadline can end it: after 20.5 s, when it is last seen open, and by 30.75 s.
    for (int ping = 0; ping < 3; ++ping) {
        EXPECT_FALSE(call.IsCompleted());
        Say(R"({"type":6}|)");
        Run(10);
    }
    EXPECT_THAT(ErrorOf<TimeoutError>(call), HasSubstr("did not answer Add"));
    EXPECT_EQ(hub->State(), Connected);

    const auto next = Call();
    // The answer to id 1 belongs to no waiting call and must not reach the new one, whose id is 3.
    Say(R"({"type":3,"invocationId":"1","result":4}|{"type":3,"invocationId":"3","result":3}|)");
    EXPECT_EQ(next.Result(), 3);
}

TEST_F(Hub, BytesOfAMessageThatNeverEndsDoNotKeepTheConnectionAlive) {
    Start().Result();
    Say(R"({"type":1,"target":"Tick","arguments":[)");
    // A byte comes every 2 s, yet no message is completed; if bytes alone counted as a sign of
    // life, the loop would reach 40 s still connected.
    for (int second = 0; second < 40 && hub->State() == Connected; second += 2) {
        Say("1");
        Run(1.75);
    }
    EXPECT_EQ(hub->State(), Reconnecting);
    EXPECT_THAT(trail, ElementsAre("reconnecting"));
}

TEST_F(Hub, AReconnectionThatIsRefusedAsUnauthorisedAsksForANewToken) {
    Start().Result();
    int renewals = 0;
    hub->SetUrlRenewal([&](CancellationToken) {
        ++renewals;
        return FromResult(std::string("https://game.test/gameHub?access_token=NEW"));
    });
    // Only the next request is refused; the negotiation after the renewal gets the usual offer.
    server.answers = {{401, ""}};
    network.CutConnections();
    Run(12);

    EXPECT_EQ(renewals, 1);
    EXPECT_EQ(server.requests.back().url, "wss://game.test/gameHub?access_token=NEW&id=a%2Bb");
    EXPECT_THAT(trail, ElementsAre("reconnecting", "back public"));
}

TEST_F(Hub, DisposalDuringARenewalThatNeverAnswersEndsTheReconnection) {
    Start().Result();
    CancellationToken renewal;
    hub->SetUrlRenewal([&](CancellationToken cancellation) {
        renewal = cancellation;
        // The token is a parameter, not a capture: a coroutine keeps its parameters in its own
        // frame, while the captures would die with this temporary lambda.
        return [](CancellationToken stop) -> Task<std::string> {
            co_await DelayUnscaled(1000, std::move(stop));
            co_return "https://game.test/gameHub?access_token=LATE";
        }(cancellation);
    });
    server.answers = {{401, ""}};
    network.CutConnections();
    Run(12);
    const std::size_t requests = server.requests.size();
    ASSERT_FALSE(renewal.IsCancellationRequested());

    hub->Dispose();
    // Shows that the suspended reconnection does not keep the hub alive once the test lets go of
    // it.
    const WeakRef weak = hub;
    hub = nullptr;
    Run(1);
    EXPECT_TRUE(renewal.IsCancellationRequested());
    EXPECT_FALSE(weak.Lock());
    // Passes the moment at which the renewal would have answered, to show that no request follows.
    Run(1000);
    EXPECT_EQ(server.requests.size(), requests);
}

TEST_F(Hub, ADropFailsWaitingCallsAndReconnectsWithGrowingDelays) {
    Start().Result();
    const auto call = Call();
    network.SetOnline(false);
    Run(6);
    EXPECT_THROW(call.Result(), NetworkError);
    EXPECT_THROW(Call().Result(), InvalidOperationError);

    // The try after 5 s failed offline, so the next comes 6 s later, at about 11 s: not yet there
    // after the next run, done after the one that follows.
    network.SetOnline(true);
    Run(5);
    EXPECT_EQ(hub->State(), Reconnecting);
    Run(1);
    Say(R"({"type":1,"target":"Tick","arguments":[7]}|)");
    EXPECT_THAT(trail, ElementsAre("reconnecting", "back public", "7"));
}

TEST_F(Hub, TheServersCloseDecidesAboutReconnecting) {
    Start().Result();
    // The tick behind the close is dropped, although it came in the same piece. The later close
    // does not allow a reconnection, so it is final.
    Say(R"({"type":7,"allowReconnect":true}|{"type":1,"target":"Tick","arguments":[1]}|)");
    Run(6);
    Say(R"({"type":7,"error":"Banned"}|)");
    Run(60);

    EXPECT_THAT(trail, ElementsAre("reconnecting", "back public", "closed Banned"));
    EXPECT_EQ(hub->State(), Disconnected);
}

TEST_F(Hub, DisposalCancelsCallsAndSilencesWhatIsOnItsWay) {
    Start().Result();
    const auto call = Call();
    // Sent but not pumped, so the tick is still under way when the hub is disposed of.
    server.peer->Send(R"({"type":1,"target":"Tick","arguments":[1]})"
                      "\x1E");
    hub->Dispose();
    const WeakRef weak = hub;
    hub = nullptr;
    Run(1);

    EXPECT_THROW(call.Result(), OperationCanceledError);
    EXPECT_THAT(trail, ElementsAre("closed "));
    EXPECT_EQ(server.peer, nullptr);
    EXPECT_FALSE(weak.Lock());
}

TEST(HubFraming, RefusesAMessageBeyondItsLimit) {
    HubFraming framing(4);
    const auto ignore = [](std::string_view) {};
    // The literal is split because "\x1E123" would be read as one long hex escape. "1234" just
    // fits the limit, as the separator does not count, and "123" is held back for the next call.
    framing.Feed("1234\x1E"
                 "123",
                 ignore);
    // 3 held bytes and 2 new ones make 5, and no end is in sight, hence "or more"; the complete
    // message below is named with its exact size.
    EXPECT_THAT(
        [&] { framing.Feed("45", ignore); },
        ThrowsMessage<NetworkError>("A hub message of 5 or more bytes is refused, as it is longer than the limit "
                                    "of 4 bytes"));
    EXPECT_THAT([&] { HubFraming(4).Feed("12345\x1E", ignore); },
                ThrowsMessage<NetworkError>(HasSubstr("A hub message of 5 bytes is refused")));
}

} // namespace
} // namespace tolvaris
