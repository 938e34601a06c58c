/*
 * Checks the sandbox's HTTP and WebSocket interface with hand-written requests, where the game
 * client would hide the details. A login goes in steps: a custom id gives a ticket, the ticket
 * gives a session token, and the token opens the hub socket, whose first frame must be the
 * handshake. The tests break this chain at different points, send malformed hub messages, and let
 * the fault controls refuse, delay, drop or cut calls to see what the real client makes of it.
 */
#include "SandboxTest.h"
#include "client/PlayFabClient.h"
#include "net/Deadline.h"

namespace tolvaris::sandbox {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Protocol : public SandboxTest {
protected:
    HttpResponse Post(const std::string& path, std::string body = "") {
        return Await(network.Send(HttpRequest::PostJson("http://sandbox" + path, std::move(body))));
    }

    // Works because the base fixture has already made the account "first player"; without
    // CreateAccount an unknown id is refused. The ticket is passed on with ToString, which keeps
    // the quotes, as the login endpoint takes a JSON string for its body. The token is read with
    // AsString, without quotes, since it goes into a query.
    std::string NewSessionToken() {
        const JsonValue login =
            JsonValue::Parse(Post("/Client/LoginWithCustomID", R"({"CustomId":"first player"})").body);
        const HttpResponse session = Post("/api/game/user/login-user", login["data"]["SessionTicket"].ToString());
        return JsonValue::Parse(session.body)["result"]["sessionToken"].AsString();
    }

    /// Sends one frame over a new socket and gives all that comes back, with '|' for the separator and '$' for the end.
    std::string Converse(const std::string& query, std::string frame, double seconds = 1) {
        // Declared before the socket, whose callbacks hold a reference to it, so that it outlives
        // them.
        std::string heard;
        const auto socket =
            network.Open("ws://sandbox/gameHub?" + query, {.received =
                                                               [&](std::string_view text, MessageKind) {
                                                                   heard += text;
                                                                   return Delivery();
                                                               },
                                                           .closed = [&](const std::string&) { heard += '$'; }});
        // The hub protocol ends each message with the byte 0x1E. Writing it as '|' keeps the
        // expected texts readable, but means that no message in these tests may contain a '|' of
        // its own.
        std::ranges::replace(frame, '|', '\x1E');
        socket->Send(frame);
        RunFor(seconds);
        std::ranges::replace(heard, '\x1E', '|');
        return heard;
    }

    // Ends with the separator, so further messages can be appended directly and travel in the same
    // frame.
    const std::string handshake = R"({"protocol":"json","version":1}|)";
};

TEST_F(Protocol, OnlyTicketsAndTokensIssuedHereGetIn) {
    EXPECT_EQ(Post("/Client/LoginWithCustomID", R"({"CustomId":"stranger"})").status, 400);
    EXPECT_EQ(Post("/Client/LoginWithCustomID", R"({"CustomId":7})").status, 400);
    EXPECT_EQ(Post("/api/game/user/login-user", R"("forged")").status, 401);
    // A body that is not even valid JSON is answered like a forged ticket, with 401 and not 400.
    EXPECT_EQ(Post("/api/game/user/login-user", "{").status, 401);
    EXPECT_EQ(Post("/Event/WriteEvents", R"({"Events":[]})").status, 401);
    EXPECT_EQ(Post("/gameHub/negotiate?access_token=forged").status, 401);
    // Just "$" means that the socket was closed without a single message, not even an answer to
    // the handshake.
    EXPECT_EQ(Converse("access_token=forged", handshake), "$");
    // A valid token does not help if the connection id was not given out by the server.
    EXPECT_EQ(Converse("id=guessed&access_token=" + NewSessionToken(), handshake), "$");

    const auto accountService = MakeRef<PlayFabClient>(network, PlayFabSettings{"http://sandbox", "TEST"});
    // Asks for the account to be created if need be, yet gets the existing one.
    EXPECT_FALSE(Await(accountService->LoginWithCustomID("first player", true)).newlyCreated);
    Await(accountService->WriteEvents(JsonValue::Object(), {{"custom", "hello"}}));
    EXPECT_EQ(faults.Received("/Event/WriteEvents").back().arguments["Events"].Elements().at(0)["Name"].AsString(),
              "hello");
}

TEST_F(Protocol, AUserKeepsOnlyItsNewestTickets) {
    std::vector<std::string> tickets;
    for (int i = 0; i < 9; ++i)
        tickets.push_back(
            JsonValue::Parse(
                Post("/Client/LoginWithCustomID", R"({"CustomId":"first player"})").body)["data"]["SessionTicket"]
                .ToString());
    // Nine tickets were issued and the first no longer works while the second does, so a user
    // keeps eight.
    EXPECT_EQ(Post("/api/game/user/login-user", tickets.front()).status, 401);
    EXPECT_EQ(Post("/api/game/user/login-user", tickets[1]).status, 200);
    EXPECT_EQ(Post("/api/game/user/login-user", tickets.back()).status, 200) << "a ticket serves more than one login";
    EXPECT_EQ(Post("/api/game/user/login-user", tickets.back()).status, 200);
}

TEST_F(Protocol, ATicketIsForgottenAFewMinutesAfterItWasIssued) {
    // The doubled braces are how fmt writes a literal brace; only the inner pair is filled in.
    const auto signIn = [&](const char* customId) {
        return JsonValue::Parse(Post("/Client/LoginWithCustomID",
                                     fmt::format(R"({{"CustomId":"{}","CreateAccount":true}})", customId))
                                    .body)["data"]["SessionTicket"]
            .ToString();
    };
    const std::string used = signIn("first player");
    const std::string unused = signIn("second player");
    // Stops at 290 seconds, where a ticket is still good. The 20 seconds added below make 310, so
    // the lifetime ends between the two, and having been used at 290 does not extend it.
    Frame(4 * 60 + 50);
    EXPECT_EQ(Post("/api/game/user/login-user", used).status, 200);

    Frame(20);
    EXPECT_EQ(Post("/api/game/user/login-user", used).status, 401) << "used, and expired";
    const std::string fresh = signIn("third player");
    // Counted before the unused ticket is presented, so its removal cannot be the result of
    // looking it up.
    EXPECT_EQ(server.accounts.TicketsKept(), 1u) << "the others are forgotten, not merely refused";
    EXPECT_EQ(Post("/api/game/user/login-user", unused).status, 401);
    EXPECT_EQ(Post("/api/game/user/login-user", fresh).status, 200);
}

TEST_F(Protocol, HandWrittenMessagesGetTheAnswersOfAStockServer) {
    const std::string query = "access_token=" + NewSessionToken();
    // The handshake is answered with {}, the type 6 message with nothing. The call without an
    // invocationId gets no answer either, but it is still carried out. Discovering area 19 twice
    // leaves it in the list once.
    EXPECT_EQ(
        Converse(query,
                 handshake +
                     R"({"type":6}|{"type":1,"invocationId":"a","target":"Areas_DiscoverArea","arguments":[1,19]}|)"
                     R"({"type":1,"target":"Areas_DiscoverArea","arguments":[1,19]}|)"
                     R"({"type":1,"invocationId":"b","target":"Areas_GetDiscoveredAreas","arguments":[1]}|)"),
        R"({}|{"type":3,"invocationId":"a","result":{"status":{"code":200,"message":"","details":""}}}|)"
        R"({"type":3,"invocationId":"b","result":{"status":{"code":200,"message":"","details":""},"result":[19]}}|)");

    // An unknown method, a missing argument, one of the wrong type, and arguments that are not a
    // list. Each text continues the JSON right after "target":, and the closing brace is added
    // below. The answer names the call and ends in '|', not '$': the connection stays open after
    // such a mistake.
    for (const char* call :
         {R"("Nonsense","arguments":[])", R"("Wallet_GetWallet","arguments":[])",
          R"("Wallet_GetWallet","arguments":["one"])", R"("Wallet_GetWallet","arguments":{"heroId":1})"})
        EXPECT_THAT(Converse(query, handshake + R"({"type":1,"invocationId":"c","target":)" + call + "}|"),
                    AllOf(HasSubstr(R"("invocationId":"c","error":)"), testing::EndsWith("|")));
    EXPECT_THAT(Converse(query, handshake + R"({"type":4,"invocationId":"d","target":"Any","arguments":[]}|)"),
                HasSubstr(R"("invocationId":"d","error":)"));
    // Here the invocationId is a number instead of a string. The message as a whole cannot be
    // read, so the server reports an error and closes the connection, and area 20 is not
    // discovered.
    EXPECT_THAT(
        Converse(query, handshake + R"({"type":1,"invocationId":5,"target":"Areas_DiscoverArea","arguments":[1,20]}|)"),
        AllOf(HasSubstr(R"({"type":7,"error":)"), testing::EndsWith("$")));
    EXPECT_THAT(server.realm.Find(1).discoveredAreas, ElementsAre(19)) << "what cannot be read is not carried out";
    EXPECT_THAT(Converse(query, handshake + "[garbage|"),
                AllOf(HasSubstr(R"({"type":7,"error":)"), testing::EndsWith("$")));
    EXPECT_THAT(Converse(query, R"({"protocol":"messagepack","version":1}|)"), testing::StartsWith(R"({"error":)"));
    // Needs 31 seconds instead of the usual one: a client that stays silent after the handshake is
    // first sent type 6 messages and is then cut off.
    EXPECT_THAT(Converse(query, handshake, 31), AllOf(HasSubstr(R"({"type":6}|)"), testing::EndsWith("$")));

    EXPECT_EQ(Ok(client.Utils().GetCurrentTime()).timeUtc, Now()) << "the other client is unharmed";
}

TEST_F(Protocol, FaultsHitTheCallsThatTheyName) {
    const auto discover = [&](int area) { return client.Areas().DiscoverArea(heroId, area); };
    faults.Refuse("Areas_DiscoverArea", {.nth = 2, .times = 2});
    // The braces matter: elements of a braced list are evaluated from left to right, so the calls
    // are made in this order. Refusing two calls from the second on hits the second and third,
    // which is why area 19 is never discovered.
    EXPECT_THAT((std::vector{CodeOf(discover(18)), CodeOf(discover(19)), CodeOf(discover(19)), CodeOf(discover(18))}),
                ElementsAre(200, 400, 400, 200));

    faults.Delay(Faults::anyCall, 5);
    const auto delayed = discover(20);
    // Just short of the five seconds, and the area is not there yet: the delay holds back the call
    // itself, not merely its answer.
    RunFor(4.9);
    EXPECT_THAT(ServerHero().discoveredAreas, ElementsAre(18));
    Ok(delayed);

    faults.Drop("Areas_DiscoverArea");
    const auto dropped = discover(21);
    // Stops one second before the client's deadline; the two seconds that follow end one second
    // after it.
    RunFor(answerDeadlineSeconds - 1);
    EXPECT_FALSE(dropped.IsCompleted());
    RunFor(2);
    EXPECT_EQ(CodeOf(dropped), StatusCodes::TimedOut) << "the client waits no longer than its deadline";
    // The cut comes after the call was carried out. The client sees a 500, yet area 22 is in the
    // list below, so a failed call may still have taken effect. The dropped call for area 21 left
    // no trace.
    faults.CutAfter("Areas_DiscoverArea");
    EXPECT_EQ(CodeOf(discover(22)), 500);

    EXPECT_THAT(Ok(client.Areas().GetDiscoveredAreas(heroId)), ElementsAre(18, 20, 22));
    // Four calls with refusals, then one delayed, one dropped and one cut make seven. Faults hit
    // five of them: two refusals and one each of the others.
    EXPECT_EQ(faults.Count("Areas_DiscoverArea"), 7);
    EXPECT_EQ(faults.Hits(), 5);

    // The same faults work on HTTP paths. With no answer to the login, signing in ends in an
    // exception instead of a status code.
    faults.Drop("/api/game/user/login-user");
    EXPECT_THROW(SignIn("unlucky"), NetworkError);
}

} // namespace
} // namespace tolvaris::sandbox
