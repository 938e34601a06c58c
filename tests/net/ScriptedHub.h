#pragma once

#include "net/Server.h"

#include <deque>
#include <vector>

namespace tolvaris {

/// A server that says only what a test tells it to, in JSON written by hand.
class ScriptedHub : public IServer {
public:
    static constexpr const char* offer = R"({"negotiateVersion":1,"connectionId":"public","connectionToken":"a+b",
        "availableTransports":[{"transport":"LongPolling"},{"transport":"WebSockets","transferFormats":["Text"]}]})";

    void Serve(const HttpRequest& request, Reply reply) override {
        requests.push_back(request);
        if (holdsRequests)
            return held.push_back(std::move(reply));
        if (answers.empty())
            return reply({200, offer});
        reply(answers.front());
        answers.pop_front();
    }

    std::unique_ptr<IPeerHandler> Accept(const HttpRequest& request, IPeer& client) override {
        requests.push_back(request);
        return refusesSockets ? nullptr : std::make_unique<Handler>(*this, client);
    }

    /// Answers to the next HTTP requests; after them every request gets `offer`.
    std::deque<HttpResponse> answers;
    std::string handshakeAnswer = "{}\x1E";
    bool refusesSockets = false;
    /// Keeps every HTTP request unanswered.
    bool holdsRequests = false;
    std::vector<Reply> held;
    /// Called for each frame after the handshake.
    std::function<void(IPeer&, std::string_view)> onFrame;

    std::vector<HttpRequest> requests;
    std::vector<std::string> frames;
    /// The latest client, while it is connected.
    IPeer* peer = nullptr;

private:
    class Handler final : public IPeerHandler {
    public:
        Handler(ScriptedHub& hub, IPeer& client) : hub(hub), client(client) { hub.peer = &client; }

        ~Handler() override {
            if (hub.peer == &client)
                hub.peer = nullptr;
        }

        void OnMessage(std::string_view frame, MessageKind) override {
            hub.frames.emplace_back(frame);
            if (!std::exchange(greeted, true))
                client.Send(hub.handshakeAnswer);
            else if (hub.onFrame)
                hub.onFrame(client, frame);
        }

    private:
        ScriptedHub& hub;
        IPeer& client;
        bool greeted = false;
    };
};

/// The text of the error that a finished task raises, which must be an `Expected`.
template <class Expected, class Task>
std::string ErrorOf(const Task& task) {
    try {
        (void)task.Result();
    } catch (const Expected& error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace tolvaris
