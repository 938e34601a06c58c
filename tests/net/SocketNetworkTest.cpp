/*
 * Runs `SocketNetwork` against a real `SocketServer` on the loopback interface, over plain and TLS
 * connections. The server works on a thread of its own, while the test's thread polls with
 * `RunUntil` or `Finish`, which tick the scheduler so that the client's results can come in. A
 * test sets up `script` before `StartServer` hands it to the server's thread, and reads what it
 * recorded only after `StopServer` has joined that thread.
 */
#include "net/SocketNetwork.h"

#include "ScriptedHub.h"
#include "TestCertificate.h"
#include "core/Files.h"
#include "core/Guid.h"
#include "core/Scheduler.h"
#include "net/HubConnection.h"
#include "net/HubFraming.h"
#include "net/SocketServer.h"

#include <gmock/gmock.h>

#include <atomic>

namespace tolvaris {
namespace {

using testing::HasSubstr;
using testing::Not;

// `script` is declared before `server`, which refers to it, and so outlives it. `port` changes
// with each `StartServer`, so an address has to be built after the start.
class Sockets : public testing::Test {
protected:
    // The certificate that the server presents is also the authority that a client trusts when it
    // is given `caFile`.
    Sockets() { WriteFileSafely(caFile, identity.certificate); }

    ~Sockets() override {
        // Flows end while the server still runs. `StopServer` then covers tests that have not
        // stopped it themselves, since destroying a thread that was not joined would end the
        // process.
        scheduler.EndFlows();
        StopServer();
        std::remove(caFile.c_str());
    }

    /// The script belongs to the server's thread from here until `StopServer`.
    void StartServer(bool secure) {
        // Port 0 lets the system choose a free one, so tests that run side by side do not collide;
        // the chosen one is read back below.
        server.emplace(script, secure ? SocketServer::Options{0, identity.certificate, identity.privateKey}
                                      : SocketServer::Options{});
        port = server->Port();
        thread = std::thread([this] { server->Run(); });
    }

    // May be called twice, as the second call finds no server. The join must come before the
    // reset, because `Run` uses the server until it returns, and it also makes what the server's
    // thread wrote to `script` visible here.
    void StopServer() {
        if (server) {
            server->Stop();
            thread.join();
            server.reset();
        }
    }

    // The query carries a marker, so that tests can check that error texts do not repeat it.
    std::string Address(std::string_view origin) const { return fmt::format("{}:{}/hub?token=SECRET", origin, port); }

    /// The game's clock all but stands, so that a slow machine cannot cause a time-out.
    void RunUntil(const std::function<bool()>& done) {
        // Gives up after 120,000 sleeps of at least 1 ms, so no sooner than two minutes. The
        // assertion leaves only this function: the caller goes on with `done` unfulfilled.
        for (int frame = 0; !done(); ++frame) {
            ASSERT_LT(frame, 120'000);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Ticks with no time passing, which still gives the scheduler its turn.
            scheduler.Tick(0);
        }
    }

    // Returns the task rather than its result, so that a caller can take the value or hand the
    // task to `ErrorOf`.
    template <class T>
    Task<T> Finish(Task<T> task) {
        RunUntil([&] { return task.IsCompleted(); });
        return task;
    }

    TestCertificate identity{"localhost"};
    std::string caFile = testing::TempDir() + Guid::NewGuid().ToString() + ".pem";
    ScriptedHub script;
    std::optional<SocketServer> server;
    std::uint16_t port = 0;
    std::thread thread;
    Scheduler scheduler{DateTime::FromCivil(2025, 1, 1)};
};

TEST_F(Sockets, AHubOverTlsParsesOffTheGamesThreadAndSurvivesADrop) {
    // The largest result that fits in the largest message, which comes in a WebSocket message of its own.
    static constexpr std::string_view head = R"({"type":3,"invocationId":"2","result":")";
    // The 2 bytes are the closing quote and brace. The separator is not subtracted, as it does not
    // count towards the limit of a hub message.
    constexpr std::size_t gameDataSize = maxMessageSize - head.size() - 2;
    // Runs on the server's thread. The ping goes out as a message of its own before the large one.
    // The fixed id 2 in `head` fits "Big", which is the first call after the reconnection.
    script.onFrame = [](IPeer& client, std::string_view frame) {
        if (frame.find("Drop") != std::string_view::npos)
            return client.Abort();
        client.Send(R"({"type":6})"
                    "\x1E");
        client.Send(std::string(head) + std::string(gameDataSize, 'x') + "\"}\x1E");
    };
    StartServer(true);
    SocketNetwork network(scheduler.MainThread(), caFile);
    // The delay must be 0: the clock stands still in `RunUntil`, so a longer wait before the
    // reconnection would never end.
    const auto hub = MakeRef<HubConnection>(network, Address("https://localhost"), [](int) { return 0; });
    Finish(hub->Start()).Result();

    using Reading = std::pair<std::size_t, std::thread::id>;
    // Brings back the id of the thread that ran it, which is how the test learns where the result
    // was parsed.
    const auto read = [](JsonView json) { return Reading(json.AsString().size(), std::this_thread::get_id()); };
    EXPECT_THROW(Finish(hub->Invoke<Reading>("Drop", "[]", read)).Result(), NetworkError);
    // The hub takes calls only while it is connected, so the next one has to wait for the
    // reconnection.
    RunUntil([&] { return hub->State() == HubConnectionState::Connected; });

    const auto [size, reader] = Finish(hub->Invoke<Reading>("Big", "[]", read)).Result();
    EXPECT_EQ(size, gameDataSize);
    EXPECT_NE(reader, std::this_thread::get_id());
    hub->Dispose();
}

TEST_F(Sockets, AMessageOverTheLimitIsRefusedUnreadAndNamed) {
    constexpr std::size_t huge = 30 << 20;
    const std::string reply = R"({"type":3,"invocationId":"1","result":")" + std::string(huge, 'x') + "\"}\x1E";
    script.onFrame = [&reply](IPeer& client, std::string_view) { client.Send(reply); };
    // The only scripted answer goes to the plain request below; the hub's negotiation then gets
    // the usual offer.
    script.answers = {{200, std::string(huge, 'x')}};
    StartServer(false);
    SocketNetwork network(scheduler.MainThread());
    EXPECT_THAT(ErrorOf<NetworkError>(Finish(network.Send(HttpRequest{.url = Address("http://127.0.0.1")}))),
                HasSubstr(fmt::format("An HTTP body of {} bytes is refused", huge)));

    // The refused body concerned one request, so the same network can go on to serve a hub.
    const auto hub = MakeRef<HubConnection>(network, Address("http://127.0.0.1"));
    Finish(hub->Start()).Result();
    const auto call = Finish(hub->Invoke<std::size_t>("Big", "[]", [](JsonView json) { return json.Size(); }));
    // The server sends it in many frames, so the client knows only that it is longer than the limit.
    EXPECT_THAT(ErrorOf<NetworkError>(call),
                AllOf(HasSubstr("A WebSocket message of "),
                      HasSubstr(fmt::format("or more bytes is refused, as it is longer than the limit of {} bytes",
                                            maxMessageSize + 1))));
    hub->Dispose();
}

// The first frame of a connection gets the handshake answer and the second goes to `onFrame`, so
// two answers mean that the large message was read as well.
TEST_F(Sockets, AServerReadsAHubMessageOfItsWholeLimitAndRefusesOneByteMore) {
    script.onFrame = [](IPeer& client, std::string_view) { client.Send("{}\x1E"); };
    StartServer(false);
    SocketNetwork network(scheduler.MainThread());
    for (const std::size_t size : {maxRequestSize, maxRequestSize + 1}) {
        SCOPED_TRACE(size);
        int answers = 0;
        std::optional<std::string> error;
        const auto socket = network.Open(
            Address("ws://127.0.0.1"),
            {.received = [&answers](std::string_view, MessageKind) -> Delivery { return [&answers] { ++answers; }; },
             .closed = [&error](const std::string& text) { error = text; }});
        socket->Send(std::string(R"({"protocol":"json","version":1})") + hubSeparator);
        // The separator comes on top of `size`, so at the limit the server receives
        // `maxRequestSize` + 1 bytes and must still accept them.
        socket->Send(std::string(size, 'x') + hubSeparator);
        // Ends on either outcome, so a refusal is seen at once instead of after the long wait.
        RunUntil([&] { return answers == 2 || error; });
        EXPECT_EQ(answers == 2, size == maxRequestSize) << error.value_or("");
    }
}

TEST_F(Sockets, TlsRefusesAWrongHostNameAndAnUnknownAuthority) {
    StartServer(true);
    SocketNetwork trusting(scheduler.MainThread(), caFile);
    SocketNetwork wary(scheduler.MainThread());
    // The authority is trusted here, but the certificate is made out to "localhost", so the
    // numeric address does not match it. The request below has the right name and lacks the
    // authority.
    EXPECT_THAT(ErrorOf<NetworkError>(Finish(trusting.Send({.url = Address("https://127.0.0.1")}))),
                AllOf(HasSubstr("mismatch"), Not(HasSubstr("SECRET"))));
    EXPECT_THAT(ErrorOf<NetworkError>(Finish(wary.Send({.url = Address("https://localhost")}))),
                HasSubstr("certificate refused"));
    // The server's thread must be gone before the certificate is exchanged.
    StopServer();

    identity = TestCertificate("elsewhere.test");
    // The new certificate is trusted too, which leaves the host name as the only reason to refuse
    // it. `misled` is made after this, so that it starts from the new file.
    WriteFileSafely(caFile, identity.certificate);
    StartServer(true);
    SocketNetwork misled(scheduler.MainThread(), caFile);
    std::optional<std::string> error;
    // Repeats the check for a WebSocket, which reports through `closed` instead of a task.
    const auto socket =
        misled.Open(Address("wss://localhost"), {.closed = [&](const std::string& text) { error = text; }});
    RunUntil([&] { return error.has_value(); });
    EXPECT_THAT(*error, HasSubstr("hostname mismatch"));

    StopServer();
    // No refused client got as far as a request, so the address with its token never reached the
    // script.
    EXPECT_TRUE(script.requests.empty());
    EXPECT_THROW(SocketNetwork(scheduler.MainThread(), caFile + ".missing"), NetworkError);
}

TEST_F(Sockets, HttpCarriesBodiesAndHeadersAndReportsFailures) {
    script.answers = {{404, "nothing here"}};
    StartServer(false);
    SocketNetwork network(scheduler.MainThread());
    HttpRequest request = HttpRequest::PostJson(Address("http://127.0.0.1"), "\"é\"");
    const HttpResponse response = Finish(network.Send(request)).Result();
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "nothing here");

    const CancellationSource cancellation;
    // Cancelled before a single tick, and read without `Finish`: the cancellation itself must
    // complete the task.
    const auto cancelled = network.Send(request, cancellation.Token());
    cancellation.Cancel();
    EXPECT_THROW(cancelled.Result(), OperationCanceledError);

    HttpRequest smuggling = request;
    // The line break would end this header and begin a second one, so the request is refused
    // before it is sent.
    smuggling.headers.emplace_back("X-Token", "a\r\nX-Admin: 1");
    EXPECT_THAT(ErrorOf<NetworkError>(Finish(network.Send(smuggling))), HasSubstr("control character"));

    StopServer();
    EXPECT_EQ(script.requests[0].url, "/hub?token=SECRET");
    EXPECT_EQ(script.requests[0].body, "\"é\"");
    EXPECT_THAT(std::string(script.requests[0].Header("content-type")), HasSubstr("application/json"));
    // The request still holds the port of the stopped server, where nobody listens now.
    EXPECT_THAT(ErrorOf<NetworkError>(Finish(network.Send(request))),
                AllOf(HasSubstr("refused"), Not(HasSubstr("SECRET"))));
}

TEST_F(Sockets, AWebSocketKeepsOrderAndKindAndTellsAProperClose) {
    // Skips "hello", the first frame, which the script answers as a handshake. The second comes
    // back as binary, since 0xFF is not valid UTF-8 and may not travel as text, and the close
    // right behind it must not overtake it.
    script.onFrame = [](IPeer& client, std::string_view frame) {
        client.Send(std::string(frame), MessageKind::Binary);
        client.Close();
    };
    StartServer(false);
    SocketNetwork network(scheduler.MainThread());
    std::vector<std::string> trail;
    const auto socket = network.Open(Address("ws://127.0.0.1"),
                                     {.opened = [&] { trail.push_back("opened"); },
                                      .received = [&](std::string_view message, MessageKind kind) -> Delivery {
                                          // Copies the text, because `message` is only a view and
                                          // the returned function runs after `received` has ended.
                                          return [&, text = (kind == MessageKind::Binary ? "binary " : "text ") +
                                                            std::string(message)] { trail.push_back(text); };
                                      },
                                      .closed = [&](const std::string& error) { trail.push_back("closed" + error); }});
    // Both are sent before `opened` is reported, so they have to wait for the connection and keep
    // their order.
    socket->Send("hello");
    socket->Send("\xFF", MessageKind::Binary);
    RunUntil([&] { return trail.size() == 4; });

    EXPECT_THAT(trail, testing::ElementsAre("opened", "text {}\x1E", "binary \xFF", "closed"));
}

/// A peer for whom more than 8 MiB waits does not keep up: its connection is dropped, and the server serves on.
TEST_F(Sockets, APeerThatCannotKeepUpIsDroppedOnceTooMuchWaitsForIt) {
    // 256 KiB, so that 28 messages make 7 MiB, below the limit, and 40 make 10 MiB, above it.
    const std::string quarter(std::size_t{256} << 10, 'x');
    // Set here, read on the server's thread.
    std::atomic<int> burst = 0;
    script.onFrame = [&](IPeer& client, std::string_view) {
        // All at once, so that nothing has been written yet when the last one is queued.
        for (int message = 0; message < burst; ++message)
            client.Send(quarter);
    };
    StartServer(false);
    SocketNetwork network(scheduler.MainThread());
    // The last round repeats the first to show that the drop in between did no harm to the server.
    for (const auto& [messages, isDropped] : {std::pair{28, false}, std::pair{40, true}, std::pair{28, false}}) {
        SCOPED_TRACE(messages);
        burst = messages;
        int received = 0;
        std::optional<std::string> closed;
        const auto socket = network.Open(Address("ws://127.0.0.1"),
                                         {.received = [&](std::string_view message, MessageKind) -> Delivery {
                                              // Counts only messages of full size, which leaves
                                              // out the handshake answer.
                                              return [&, size = message.size()] { received += size == quarter.size(); };
                                          },
                                          .closed = [&](const std::string& error) { closed = error; }});
        socket->Send("{}");
        socket->Send("send");
        RunUntil([&] { return received == messages || closed; });
        if (isDropped) {
            // The wait above may also end on the count, and the checks below read `closed`, so it
            // has to be set first.
            RunUntil([&] { return closed.has_value(); });
            EXPECT_LT(received, messages);
            EXPECT_FALSE(closed->empty()) << "a dropped connection is no proper close";
        } else {
            EXPECT_EQ(received, messages);
            EXPECT_FALSE(closed);
        }
    }
}

} // namespace
} // namespace tolvaris
