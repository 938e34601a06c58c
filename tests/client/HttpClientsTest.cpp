/*
 * Checks two clients that speak plain HTTP, one for the game server's endpoints and one for the
 * account service. A test starts a call, queues the one answer it should get and runs the virtual
 * clock until the task ends; then it compares the recorded request or the outcome. The game client
 * turns failures into status codes, while the account client throws its own error type.
 */
#include "ClientFixture.h"
#include "client/PlayFabClient.h"
#include "client/web/GameClient.h"
#include "json/DefaultJsonSerializer.h"

namespace tolvaris {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class WebClient : public ClientFixture {
protected:
    // Gives "METHOD path body" for a call. The call has already begun when its answer is queued,
    // which is in time because nothing is pumped before that. The address prefix is cut by its
    // length, so it must match the base address given to the client below.
    template <class T>
    std::string Sent(Task<T> task) {
        (void)Answered(std::move(task), 200, "{}");
        const HttpRequest& request = server.requests.back();
        return request.method + " " + request.url.substr(std::string_view("https://game.test/api/game/").size()) + " " +
               request.body;
    }

    // Stands before the client, whose constructor takes its token.
    CancellationSource lifetime;
    Web::GameClient client{3, network, "https://game.test", std::make_shared<DefaultJsonSerializer>(),
                           lifetime.Token()};
};

TEST_F(WebClient, EachOperationHasItsEndpoint) {
    IBaseStatsBlueprintsGateway& stats = client.BaseStatsBlueprints();
    // Blueprint records are written with capitalised member names and a wrapped id, unlike the
    // body of create-hero below. Requests without a body leave a trailing space in the compared
    // text.
    const std::string record = R"({"Id":{"Value":7},"Version":0,"HeroClass":0,"Level":0,"Stats":null})";

    EXPECT_EQ(Sent(client.Utils().GetCurrentTime()), "GET utils/get-current-time ");
    EXPECT_EQ(Sent(client.User().LoginUser("t")), R"(POST user/login-user "t")");
    EXPECT_EQ(Sent(client.User().CreateUser("t")), R"(POST user/create-user "t")");
    EXPECT_EQ(Sent(client.Hero().CreateHero(3, "Mira", HeroClass::Mage)),
              R"(POST hero/create-hero {"ownerUserId":3,"name":"Mira","heroClass":1})");
    EXPECT_EQ(Sent(client.Hero().GetHeroesByUser(42)), "GET hero/get-heroes-by-user/42 ");
    EXPECT_EQ(Sent(stats.Create({.id = 7})), "POST basestatsblueprints/create " + record);
    EXPECT_EQ(Sent(stats.Update({.id = 7})), "POST basestatsblueprints/update " + record);
    EXPECT_EQ(Sent(stats.Get(7)), "GET basestatsblueprints/get/7 ");
    EXPECT_EQ(Sent(stats.GetAll()), "GET basestatsblueprints/get-all ");
    EXPECT_EQ(Sent(stats.Delete(7)), "DELETE basestatsblueprints/delete/7 ");
}

TEST_F(WebClient, EveryOutcomeIsAnEnvelope) {
    const auto answer = [&](int status, const char* body) {
        return Answered(client.User().CreateUser("t"), status, body).Result();
    };

    EXPECT_EQ(answer(200, R"({"Result":{"Id":3}})").result->id, 3);
    // A status inside the body wins over HTTP 200. With an empty object the HTTP status is used
    // instead, as in the 404 below, and a body that gives no envelope becomes 555.
    EXPECT_EQ(answer(200, R"({"Status":{"Code":409}})").status.code, 409);
    EXPECT_EQ(answer(404, "{}").status.code, 404);
    EXPECT_EQ(answer(404, "{}").status.message, "Bad http request status code: NotFound");
    EXPECT_EQ(answer(200, "null").status.code, 555);
    EXPECT_THAT(answer(200, "<html>").status.message, StartsWith("Clientside exception: "));

    const auto cancelled = client.Utils().GetCurrentTime();
    // Cancels before the network is pumped. The source stays cancelled for the client's whole
    // life, so this comes last. The code is 555 here, where the hub client gives 499.
    lifetime.Cancel();
    EXPECT_EQ(Finished(cancelled).Result().status.code, 555);
}

class AccountService : public ClientFixture {
protected:
    Task<PlayFabLoginResult> SignIn(int status, std::string body) {
        return Answered(client->LoginWithCustomID("device-key", true), status, std::move(body));
    }

    Ref<PlayFabClient> client = MakeRef<PlayFabClient>(network, PlayFabSettings{"https://accounts.test", "T1"});
};

TEST_F(AccountService, SignsInAndThenWritesEvents) {
    // Events need the entity token from a sign-in, so without one the task is faulted at once.
    EXPECT_TRUE(client->WriteEvents({}, {}).IsFaulted());

    const PlayFabLoginResult login = SignIn(200, R"({"code":200,"data":{"PlayFabId":"P1","SessionTicket":"ticket",
        "NewlyCreated":true,"EntityToken":{"EntityToken":"entity"}}})")
                                         .Result();
    EXPECT_EQ(server.requests.back().url, "https://accounts.test/Client/LoginWithCustomID");
    EXPECT_EQ(server.requests.back().body, R"({"TitleId":"T1","CustomId":"device-key","CreateAccount":true})");
    EXPECT_EQ(login.playFabId, "P1");
    EXPECT_EQ(login.sessionTicket, "ticket");
    EXPECT_TRUE(login.newlyCreated);

    const auto written = client->WriteEvents(JsonValue::Object({{"client_version", "1.0"}}),
                                             {{"custom", "gather", JsonValue::Object({{"energy", 5}})}});
    Answered(written, 200, R"({"data":{}})").Result();
    EXPECT_EQ(server.requests.back().url, "https://accounts.test/Event/WriteEvents");
    // This token came from the nested EntityToken of the login reply; the client keeps it between
    // calls.
    EXPECT_EQ(server.requests.back().Header("X-EntityToken"), "entity");
    EXPECT_EQ(server.requests.back().body,
              R"({"CustomTags":{"client_version":"1.0"},)"
              R"("Events":[{"EventNamespace":"custom","Name":"gather","Payload":{"energy":5}}]})");
}

TEST_F(AccountService, AFailureCarriesTheServicesWordsButNotTheKey) {
    // Catches the error itself because the details are checked as well as the text. The service
    // repeats the device key in both, and each copy must be masked, even inside the nested array.
    try {
        SignIn(400, R"({"errorMessage":"Banned: device-key","errorDetails":{"CustomId":["device-key"]}})").Result();
        ADD_FAILURE();
    } catch (const PlayFabError& error) {
        EXPECT_STREQ(error.what(), "Banned: ***");
        EXPECT_EQ(error.errorDetails, R"({"CustomId":["***"]})");
    }

    EXPECT_THAT(ErrorOf<PlayFabError>(SignIn(502, "<html>")), HasSubstr("BadGateway"));
    EXPECT_THAT(ErrorOf<PlayFabError>(SignIn(200, "{}")), HasSubstr("unreadable"));
    // A missing player id, a missing ticket and an empty ticket all count as a failed sign-in,
    // although the HTTP status is 200.
    for (const char* data :
         {R"({"PlayFabId":"P1"})", R"({"SessionTicket":"ticket"})", R"({"PlayFabId":"P1","SessionTicket":""})"})
        EXPECT_THAT(ErrorOf<PlayFabError>(SignIn(200, fmt::format(R"({{"data":{}}})", data))),
                    HasSubstr("no session ticket"))
            << data;
    // A network failure must also surface as the service's own error type.
    network.SetOnline(false);
    EXPECT_NE(ErrorOf<PlayFabError>(SignIn(200, "{}")), "(no error)");
}

} // namespace
} // namespace tolvaris
