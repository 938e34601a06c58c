/*
 * Runs the debug menu client against a simulated service and checks the whole exchange:
 * registration over HTTP, the WebSocket handshake, the published schema, and messages that call
 * controller methods. The base fixture provides the service, the network, the log and the passing
 * of time. Most tests start the client, let time pass, then compare what the service heard or what
 * the methods were called with. Others break a step through bad replies, silence, dropped
 * connections or disposal, and check how the client ends or recovers.
 */
#include "debugmenu/DebugMenuClient.h"

#include "DebugMenuFixture.h"
#include "debugmenu/DebugMenuRunner.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneManager.h"
#include "net/Deadline.h"

namespace tolvaris {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Builds the schema message as the service hears it. The byte before the channel name equals the
// name's length of 14; the hex escape ends there because an underscore is no hex digit.
std::string Schema(const std::string& channels) {
    return "binary \x0e__internal/api{\"debugMenuApi\":\"1.0.0\",\"channels\":{" + channels + "}}";
}

class DebugMenuClientTest : public DebugMenuFixture {
protected:
    DebugMenuClientTest() {
        // The capital in "Label" is deliberate in the tests below: the schema publishes it as
        // "label", while a message must use the name as given here.
        cheats.AddButton<int, std::string, std::int64_t>({"Give", "Give items"}, {"count", "Label", "id"},
                                                         [this](int count, const std::string& label, std::int64_t id) {
                                                             calls.push_back(fmt::format("{} {} {}", count, label, id));
                                                         });
        cheats.AddToggle({"Fog"}, [](bool on) { return !on; });
        cheats.AddTextField({"Say"}, 0, [](const std::string& text) { return text + "!"; });
    }

    // Run goes on for as long as the client does, so it is started without waiting and time is
    // passed for it to connect.
    void Connect() {
        Ignore(client->Run());
        Pass();
    }

    Ref<DebugMenuClient> client =
        MakeRef<DebugMenuClient>(network, "http://menu.test", "s3cret", DebugMenuMetadata{{"Build", "7"}});
    DebugMenuController cheats{"Cheats"};
    std::vector<std::string> calls;
};

TEST_F(DebugMenuClientTest, RegistersThenShakesHandsAgainAfterEveryDrop) {
    Connect();
    ASSERT_EQ(service.requests.size(), 2u);
    EXPECT_THAT(service.requests[0].url, EndsWith("/api/instances"));
    EXPECT_EQ(service.requests[0].body, R"({"Token":"s3cret","Metadata":{"Build":"7"}})");
    EXPECT_THAT(service.requests[1].url, EndsWith("/live/instance"));
    const std::vector<std::string> handshake = {"s3cret", R"({"Build":"7"})", Schema("")};
    // Emptying the record leaves only the second handshake for the comparison after the drop.
    EXPECT_EQ(std::exchange(service.heard, {}), handshake);

    network.CutConnections();
    Pass(1.5);
    // Sent while there is no connection, this entry is lost and not queued: after reconnecting the
    // service hears the handshake alone.
    client->SendLog("log", "dropped", "info", "", 1);
    EXPECT_EQ(service.peer, nullptr);
    Pass(1.5);
    EXPECT_EQ(service.heard, handshake);
    EXPECT_THAT(log, HasSubstr("Disconnected ws://menu.test/live/instance"));
    // The token travels in the request and the handshake but must stay out of the log.
    EXPECT_THAT(log, Not(HasSubstr("s3cret")));
}

TEST_F(DebugMenuClientTest, RepublishesTheSchemaOnEachRegistration) {
    Connect();
    client->AddExplicitSchema("UILog/Main", {.type = "log"});
    client->RegisterController(cheats);
    Pass();
    // The explicit channel is listed last although it was added first, and its leading "UILog"
    // becomes "uiLog". The 64-bit parameter gets the type "unknown" where the int is a "number".
    EXPECT_EQ(
        service.heard.back(),
        Schema(
            R"("cheats/give":{"name":"Give items","type":"button","publish":{"type":"object","properties":{)"
            R"("count":{"type":"number","format":"integer"},"label":{"type":"string"},)"
            R"("id":{"type":"unknown","format":"integer"}}}},)"
            R"("cheats/fog":{"type":"toggle","subscribe":{"type":"object","properties":{"value":{"type":"boolean"}}},)"
            R"("publish":{"type":"object","properties":{"value":{"type":"boolean"}}}},)"
            R"("cheats/say":{"type":"text-field","subscribe":{"type":"object","properties":{"value":{"type":"string"}}},)"
            R"("publish":{"type":"object","properties":{"value":{"type":"string","maxLength":0}}}},)"
            R"("uiLog/Main":{"type":"log"})"));

    EXPECT_THROW(client->RegisterController(cheats), ArgumentError);
    // A clash is refused at once, and what comes later is still published.
    EXPECT_THROW(client->AddExplicitSchema("cheats/fog", {}), ArgumentError);
    // Added after two refusals, to show that they did not stop later publishing.
    client->AddExplicitSchema("tools/reset", {.type = "button"});
    Pass();
    EXPECT_THAT(service.heard.back(), HasSubstr(R"("tools/reset":{"type":"button"})"));
    DebugMenuController tools("Tools");
    tools.AddButton({"Reset"}, {}, [] {});
    // The controller's button would take the channel "tools/reset", which the explicit schema
    // already holds.
    EXPECT_THROW(client->RegisterController(tools), ArgumentError);
    // Three channels from the cheats and two explicit ones; the refused registrations added
    // nothing.
    EXPECT_EQ(client->BuildApi().channels.size(), 5u);
}

TEST_F(DebugMenuClientTest, MessagesReachTheirMethodsAndResultsComeBack) {
    client->RegisterController(cheats);
    Connect();
    // Channels match without regard to case, and the reply repeats the spelling of the request.
    EXPECT_THAT(Tell(R"({"channel":"CHEATS/fog","payload":{"value":true}})"),
                ElementsAre(R"({"channel":"CHEATS/fog","payload":{"value":false}})"));
    EXPECT_THAT(Tell(R"({"channel":"cheats/say","payload":{"value":"hi"}})"),
                ElementsAre(R"({"channel":"cheats/say","payload":{"value":"hi!"}})"));

    // The id is 2^53 + 1, which a double cannot hold, so it must be read as an integer. The count
    // 4294967296 is 2^32, which does not fit an int.
    for (const char* unanswered : {
             R"({"channel":"cheats/give","payload":{"count":3,"Label":"x","id":9007199254740993}})",
             R"({"channel":"cheats/give","payload":{"label":"another case"}})",
             R"({"channel":"cheats/give"})",
             R"({"channel":"cheats/give","payload":{"count":4294967296}})",
             R"({"channel":"cheats/fog","payload":{}})",
             R"({"channel":"cheats/unknown","payload":{}})",
         })
        EXPECT_THAT(Tell(unanswered), IsEmpty()) << unanswered;
    // Missing parameters take default values, so the second and third messages still call the
    // method. The count that does not fit makes no call, where a wrapped one would have added
    // another entry.
    EXPECT_THAT(calls, ElementsAre("3 x 9007199254740993", "0  0", "0  0"));
}

TEST_F(DebugMenuClientTest, ABadRegistrationFailsTheRunAndMayBeRetried) {
    const HttpResponse good = service.registration;
    // A failing status with a good body, a good status without the expected fields, and a body
    // that is not JSON and contains the token, which must not reach the log.
    for (const HttpResponse& bad : {HttpResponse{500, good.body}, {200, "{}"}, {200, "<html>s3cret"}}) {
        service.registration = bad;
        const auto run = client->Run();
        Pass();
        EXPECT_TRUE(run.IsFaulted()) << bad.body;
    }
    EXPECT_THAT(log, Not(HasSubstr("s3cret")));

    service.registration = good;
    const auto run = client->Run();
    // A second run is refused while the first is under way, and the first still completes. The
    // failed runs above do not count as under way.
    EXPECT_THROW(client->Run().Result(), InvalidOperationError);
    Pass();
    EXPECT_EQ(run.Result().id, "i1");
}

/// Passes requests on, and opens WebSockets that never answer while `holds` is set.
class UnopenedSockets final : public INetwork {
public:
    // Keeps only a reference, so the wrapped network must outlive this one.
    explicit UnopenedSockets(INetwork& network) : network(network) {}

    Task<HttpResponse> Send(HttpRequest request, CancellationToken cancellation) override {
        return network.Send(std::move(request), std::move(cancellation));
    }

    std::unique_ptr<IWebSocket> Open(std::string url, WebSocketListener listener, HttpHeaders headers) override {
        // Counts every attempt, whether or not it is answered.
        ++opened;
        if (!holds)
            return network.Open(std::move(url), std::move(listener), std::move(headers));
        // Drops its listener without calling it, so neither an opening nor a closing is ever
        // reported and only a deadline can end the attempt.
        struct Silent final : IWebSocket {
            void Send(std::string, MessageKind) override {}
            std::uint64_t BytesReceived() const override { return 0; }
        };
        return std::make_unique<Silent>();
    }

    bool holds = true;
    int opened = 0;

private:
    INetwork& network;
};

TEST_F(DebugMenuClientTest, ARegistrationOrAConnectionWithoutAnAnswerGivesUpAtTheDeadline) {
    service.holdsReplies = true;
    const auto run = client->Run();
    // Stops a second short of the deadline; the next step goes a second past it.
    Pass(answerDeadlineSeconds - 1);
    EXPECT_FALSE(run.IsCompleted());
    Pass(2);
    EXPECT_THROW(run.Result(), TimeoutError);
    service.holdsReplies = false;

    UnopenedSockets sockets(network);
    const auto unopened = MakeRef<DebugMenuClient>(sockets, "http://menu.test", "s3cret");
    Ignore(unopened->Run());
    Pass(answerDeadlineSeconds + 1);
    EXPECT_THAT(log, HasSubstr("No answer came from ws://menu.test/live/instance"));
    // The silent attempt has been given up by now. After the reconnect pause a second one goes to
    // the real network, which makes two openings in all.
    sockets.holds = false;
    Pass(DebugMenuWebSocketClient::reconnectSeconds + 1);
    EXPECT_EQ(sockets.opened, 2);
    EXPECT_NE(service.peer, nullptr) << "the next attempt connects";
    // The client refers to the local sockets object, so it is stopped before that goes out of
    // scope.
    unopened->Dispose();
}

TEST_F(DebugMenuClientTest, DisposingStopsARegistrationAndAllowsAnotherRun) {
    const auto abandoned = client->Run();
    client->Dispose();
    // A known instance skips registration. Of the two requests, the first belongs to the abandoned
    // run and the second opens the WebSocket.
    Ignore(client->Run({}, RunningInstance{.websocketUrl = "ws://menu.test/known"}));
    Pass();
    EXPECT_THROW(abandoned.Result(), OperationCanceledError);
    ASSERT_EQ(service.requests.size(), 2u);
    EXPECT_THAT(service.requests[1].url, EndsWith("/known/instance"));

    // Letting go of the client must also end its connection. Three seconds were enough to
    // reconnect after a drop, so a peer still missing then shows that no retry is running.
    client = nullptr;
    Pass(3);
    EXPECT_EQ(service.peer, nullptr);
}

TEST_F(DebugMenuClientTest, TheRunnerNeedsATokenAndEndsWithItsObject) {
    const Resources resources(TOLVARIS_SOURCE_DIR "/assets");
    SceneManager scenes(scheduler, resources);
    const auto object = scenes.CreateObject("DebugMenu");
    object->AddComponent<DebugMenuRunner>(network, DebugMenuSettings{"http://menu.test", ""});
    scenes.RunFrame();
    Pass();
    EXPECT_THAT(service.requests, IsEmpty());

    object->AddComponent<DebugMenuRunner>(network, DebugMenuSettings{"http://menu.test", "s3cret"});
    scenes.RunFrame();
    Pass();
    EXPECT_NE(service.peer, nullptr);
    // Destroying the object must stop the client that its component started, retries included.
    object->Destroy();
    Pass(3);
    EXPECT_EQ(service.peer, nullptr);
}

} // namespace
} // namespace tolvaris
