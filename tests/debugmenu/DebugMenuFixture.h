#pragma once

#include "core/Log.h"
#include "core/Scheduler.h"
#include "net/MemoryNetwork.h"

#include <gmock/gmock.h>

namespace tolvaris {

/// Stands in for the debug-menu service: it registers whoever asks and records what it hears.
class StandInService final : public IServer {
public:
    void Serve(const HttpRequest& request, Reply reply) override {
        requests.push_back(request);
        if (holdsReplies)
            held.push_back(std::move(reply));
        else
            reply(registration);
    }

    std::unique_ptr<IPeerHandler> Accept(const HttpRequest& request, IPeer& newPeer) override {
        requests.push_back(request);
        return std::make_unique<Listener>(*this, newPeer);
    }

    HttpResponse registration{200, R"({"id":"i1","websocketUrl":"ws://menu.test/live"})"};
    /// While set, requests are kept unanswered, as by a service that hangs.
    bool holdsReplies = false;
    std::vector<Reply> held;
    std::vector<HttpRequest> requests;
    /// Binary messages start with "binary ".
    std::vector<std::string> heard;
    IPeer* peer = nullptr;

private:
    struct Listener final : IPeerHandler {
        Listener(StandInService& service, IPeer& peer) : service(service), peer(peer) { service.peer = &peer; }

        ~Listener() override {
            if (service.peer == &peer)
                service.peer = nullptr;
        }

        void OnMessage(std::string_view message, MessageKind kind) override {
            service.heard.push_back((kind == MessageKind::Binary ? "binary " : "") + std::string(message));
        }

        StandInService& service;
        IPeer& peer;
    };
};

class DebugMenuFixture : public testing::Test {
protected:
    void TearDown() override { scheduler.EndFlows(); }

    void Pass(double seconds = 0.5) {
        for (double passed = 0; passed < seconds; passed += 0.1) {
            network.Pump();
            scheduler.Tick(0.1);
        }
    }

    /// Sends a message to the game and returns what comes back.
    std::vector<std::string> Tell(std::string message, MessageKind kind = MessageKind::Text) {
        service.heard.clear();
        service.peer->Send(std::move(message), kind);
        Pass();
        return service.heard;
    }

    Scheduler scheduler;
    StandInService service;
    MemoryNetwork network{service};
    std::string log;
    Subscription logging = Log::Listen([this](const LogEntry& entry) { log += entry.message + "\n"; });
};

} // namespace tolvaris
