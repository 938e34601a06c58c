#pragma once

// Drives the sandbox server from a fuzzer's input, with no network between: each line is an HTTP request
// ("POST /path BODY") or a message on the hub, whose first message is the handshake. Whatever the server answers
// must be JSON, and each hub message must end with its separator. With TOLVARIS_FUZZ_SHOW set, it prints what the
// server answers, which helps to write a seed.

#include "json/JsonError.h"
#include "json/JsonValue.h"
#include "net/HubFraming.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/StarterWorld.h"
#include "tests/fuzzing/FuzzInput.h"

#include <cstdio>

namespace tolvaris::fuzzing {

class SandboxDriver {
public:
    static constexpr std::string_view customId = "fuzz-player";

    explicit SandboxDriver(const std::string& dataFolder = {})
        : server(World(), [this] { return now; }, {.dataFolder = dataFolder}) {}

    ~SandboxDriver() { session.reset(); }

    /// Signs the player in, as the game does, and keeps the tokens for the requests that follow.
    void SignIn() {
        const JsonValue account = JsonOf(
            Request("POST", "/Client/LoginWithCustomID",
                    JsonValue::Object({{"TitleId", "T1"}, {"CustomId", customId}, {"CreateAccount", true}}).ToString())
                .body);
        entityToken = account["data"]["EntityToken"]["EntityToken"].AsString();
        const JsonValue ticket = account["data"]["SessionTicket"];
        const JsonValue login = JsonOf(Request("POST", "/api/game/user/login-user", ticket.ToString()).body);
        sessionToken = login["result"]["sessionToken"].AsString();
        Require(!sessionToken.empty());
    }

    HttpResponse Request(std::string method, std::string target, std::string body) {
        HttpRequest request{std::move(method), std::move(target), {}, std::move(body)};
        if (!sessionToken.empty())
            request.headers.emplace_back("Authorization", "Bearer " + sessionToken);
        if (!entityToken.empty())
            request.headers.emplace_back("X-EntityToken", entityToken);
        std::optional<HttpResponse> answer;
        server.Serve(request, [&](HttpResponse response) { answer = std::move(response); });
        // A fault may delay the answer, or cut the connection before it.
        if (answer && showing)
            std::printf("HTTP %d %s\n", answer->status, answer->body.c_str());
        if (answer && !answer->body.empty())
            (void)JsonOf(answer->body);
        return answer.value_or(HttpResponse{0, {}});
    }

    /// Opens the hub connection on the first call.
    void SendToHub(std::string_view message) {
        if (!session) {
            session = server.Accept({"GET", "/gameHub?access_token=" + sessionToken}, peer);
            Require(session != nullptr);
        }
        if (!peer.closed)
            session->OnMessage(std::string(message) + hubSeparator, MessageKind::Text);
    }

    /// Runs the server's clock on, which sends pings and runs delayed calls.
    void Pass(double seconds) {
        for (double passed = 0; passed < seconds; passed += 0.25) {
            now = now.AddSeconds(0.25);
            server.Tick();
        }
    }

    /// Plays the input's lines, and lets some time pass after each.
    void Play(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const std::size_t space = line.find(' ');
            const std::string_view method = std::string_view(line).substr(0, space);
            if (space != std::string::npos && (method == "GET" || method == "POST" || method == "PUT")) {
                const std::size_t end = std::min(line.find(' ', space + 1), line.size());
                Request(std::string(method), line.substr(space + 1, end - space - 1),
                        end < line.size() ? line.substr(end + 1) : "");
            } else {
                SendToHub(line);
            }
            Pass(0.25);
        }
        Pass(5);
    }

private:
    class Peer final : public IPeer {
    public:
        void Send(std::string message, MessageKind) override {
            Require(!message.empty() && message.back() == hubSeparator);
            if (showing)
                std::printf("HUB %s\n", message.c_str());
            for (const std::string_view part : HubParts(message))
                (void)JsonOf(part);
        }
        void Close() override { closed = true; }
        void Abort() override { closed = true; }

        bool closed = false;

    private:
        static std::vector<std::string_view> HubParts(std::string_view text) {
            std::vector<std::string_view> parts;
            for (std::size_t end = text.find(hubSeparator); end != std::string_view::npos;
                 end = text.find(hubSeparator)) {
                parts.push_back(text.substr(0, end));
                text.remove_prefix(end + 1);
            }
            return parts;
        }
    };

    static inline const bool showing = std::getenv("TOLVARIS_FUZZ_SHOW") != nullptr;

    static const BlueprintCollection& World() {
        static const BlueprintCollection world = sandbox::LoadStarterWorld();
        return world;
    }

    static JsonValue JsonOf(std::string_view text) {
        try {
            return JsonValue::Parse(text);
        } catch (const JsonError&) {
            std::abort();
        }
    }

    DateTime now = DateTime::FromCivil(2026, 12, 1, 10);
    Peer peer;
    sandbox::SandboxServer server;
    std::unique_ptr<IPeerHandler> session;
    std::string sessionToken;
    std::string entityToken;
};

} // namespace tolvaris::fuzzing
