/*
 * Carries requests, WebSocket messages and callbacks between clients and a server through two
 * queues of actions, toServer and toClients, which Pump runs in turn. Open and Send put their work
 * into toServer, and what the server says comes back through Link::Tell or PendingReply into
 * toClients. A client's socket shares its Link with the network but is what keeps the listener
 * alive, so destroying the socket silences it. Links and replies hold the queues weakly, and what
 * they enqueue once the network is gone is dropped.
 */
#include "net/MemoryNetwork.h"

#include "core/Log.h"
#include "net/Url.h"

namespace tolvaris {
namespace {

using Actions = std::deque<std::function<void()>>;

void Enqueue(const std::weak_ptr<Actions>& queue, std::function<void()> action) {
    if (const auto actions = queue.lock())
        actions->push_back(std::move(action));
}

std::exception_ptr Failure(const std::string& url, const std::string& reason) {
    return std::make_exception_ptr(NetworkError("The request to " + url + " failed: " + reason));
}

} // namespace

/// One WebSocket: the server's end, and what is left of the client's.
class MemoryNetwork::Link final : public IPeer, public std::enable_shared_from_this<Link> {
public:
    Link(MemoryNetwork& network, std::weak_ptr<WebSocketListener> listener)
        : network(network), toServer(network.toServer), toClients(network.toClients), listener(std::move(listener)) {}

    // Runs from toServer, so a malformed address, an offline network or a refusal reaches the
    // client as closed and not as an exception from Open.
    void Connect(const HttpRequest& request) {
        try {
            Url::Parse(request.url);
        } catch (const NetworkError& error) {
            return Break(error.what());
        }
        if (!network.online)
            return Break("the network is unreachable");
        // CutConnections may have ended the link while Connect still waited in the queue. The
        // server is then not asked, handler stays null, and the Break below does nothing because
        // End acts once.
        if (!ended)
            handler = network.server.Accept(request, *this);
        if (!handler)
            return Break("refused with status Unauthorized");
    }

    void Send(std::string message, MessageKind kind) override {
        if (ended || network.silent)
            return;
        // The server may send from inside Accept, before Open's action announces the link, and the
        // client must hear opened ahead of the first message.
        AnnounceOpen();
        Tell([this, message = std::move(message), kind](WebSocketListener& client) {
            bytesReceived += message.size();
            Delivery delivery;
            try {
                delivery = client.received ? client.received(message, kind) : nullptr;
            } catch (const std::exception& error) {
                // Messages already queued behind this one are still counted, but no longer handed
                // over.
                client.received = nullptr;
                Break(error.what());
            }
            if (delivery)
                delivery();
        });
    }

    void Close() override { End(""); }
    void Abort() override { Break("the connection was reset"); }

    void AnnounceOpen() {
        if (ended || std::exchange(announced, true))
            return;
        Tell([](WebSocketListener& client) {
            if (client.opened)
                client.opened();
        });
    }

    void SendToServer(std::string message, MessageKind kind) {
        // Connect was queued first and leaves either a handler or an ended link, so handler is not
        // null when ended is false.
        Enqueue(toServer, [self = shared_from_this(), message = std::move(message), kind] {
            if (!self->ended && !self->network.silent)
                self->handler->OnMessage(message, kind);
        });
    }

    void CloseFromClient() {
        Enqueue(toServer, [self = shared_from_this()] { self->Close(); });
    }

    /// Lets go of the server's handler, outside any of its calls.
    void Detach() {
        ended = true;
        handler.reset();
    }

    bool HasEnded() const { return ended; }
    std::uint64_t BytesReceived() const { return bytesReceived; }

private:
    void Break(const std::string& reason) { End("The WebSocket failed: " + reason); }

    void End(std::string error) {
        if (std::exchange(ended, true))
            return;
        Tell([error = std::move(error)](WebSocketListener& client) {
            if (client.closed)
                client.closed(error);
        });
    }

    void Tell(std::function<void(WebSocketListener&)> action) {
        Enqueue(toClients, [self = shared_from_this(), action = std::move(action)] {
            // The lock keeps the listener alive during its callback, even when that callback
            // destroys the socket.
            if (const auto client = self->listener.lock())
                action(*client);
        });
    }

    MemoryNetwork& network;
    std::weak_ptr<Queue> toServer;
    std::weak_ptr<Queue> toClients;
    std::weak_ptr<WebSocketListener> listener;
    std::unique_ptr<IPeerHandler> handler;
    std::uint64_t bytesReceived = 0;
    bool announced = false;
    bool ended = false;
};

class MemoryNetwork::ClientSocket final : public IWebSocket {
public:
    ClientSocket(std::shared_ptr<Link> link, std::shared_ptr<WebSocketListener> listener)
        : link(std::move(link)), listener(std::move(listener)) {}
    // Goes behind the messages already sent. The listener dies with this socket, so the closed
    // that follows finds nobody to tell.
    ~ClientSocket() override { link->CloseFromClient(); }

    void Send(std::string message, MessageKind kind) override { link->SendToServer(std::move(message), kind); }
    std::uint64_t BytesReceived() const override { return link->BytesReceived(); }

private:
    std::shared_ptr<Link> link;
    std::shared_ptr<WebSocketListener> listener;
};

/// Fails its request when the server lets go of it without an answer.
class MemoryNetwork::PendingReply {
public:
    PendingReply(std::weak_ptr<Queue> toClients, CompletionSource<HttpResponse> answer, std::string url)
        : toClients(std::move(toClients)), answer(std::move(answer)), url(std::move(url)) {}
    PendingReply(const PendingReply&) = delete;

    // Also runs after a real answer, which is then ahead of it in the queue, so the answer is
    // tried first.
    ~PendingReply() {
        Enqueue(toClients, [answer = answer, url = url] { answer.TrySetException(Failure(url, "no answer came")); });
    }

    void Answer(HttpResponse response) const {
        Enqueue(toClients, [answer = answer, response = std::move(response)] { answer.TrySetResult(response); });
    }

private:
    std::weak_ptr<Queue> toClients;
    CompletionSource<HttpResponse> answer;
    std::string url;
};

MemoryNetwork::MemoryNetwork(IServer& server) : server(server) {}

MemoryNetwork::~MemoryNetwork() {
    for (const auto& link : links)
        link->Detach();
}

void MemoryNetwork::Pump() {
    server.Tick();
    // The queue is emptied before its actions run, so what they add to it waits for the next call.
    // The old queue dies with the loop, and with it any reply that the server did not keep; such a
    // request fails in this same Pump.
    for (const auto& action : std::exchange(*toServer, {}))
        action();

    // Handlers are let go here, between the two queues, because a link may end inside a call of
    // its own handler or peer.
    for (const auto& link : links)
        if (link->HasEnded())
            link->Detach();
    std::erase_if(links, [](const auto& link) { return link->HasEnded(); });

    // An exception from one client's callback is logged, so that the remaining actions still run.
    for (const auto& action : std::exchange(*toClients, {})) {
        try {
            action();
        } catch (...) {
            Log::Exception();
        }
    }
}

void MemoryNetwork::SetOnline(bool isOnline) {
    online = isOnline;
    if (!online)
        CutConnections();
}

void MemoryNetwork::CutConnections() {
    // Abort queues closed and leaves the list untouched, so it can be walked here; Pump removes
    // the ended links later.
    for (const auto& link : links)
        link->Abort();
}

Task<HttpResponse> MemoryNetwork::Send(HttpRequest request, CancellationToken cancellation) {
    cancellation.ThrowIfCancellationRequested();
    const CompletionSource<HttpResponse> answer;
    auto reply = std::make_shared<PendingReply>(toClients, answer, Url::Parse(request.url).Redacted());
    toServer->push_back([this, request = std::move(request), reply = std::move(reply)] {
        // Tested when the request arrives, not when it was sent. When offline, reply is dropped
        // unanswered and its destructor fails the request.
        if (online)
            server.Serve(request, [reply](HttpResponse response) { reply->Answer(std::move(response)); });
    });
    const Subscription onCancel = cancellation.Register([answer] { answer.TrySetCanceled(); });
    co_return co_await answer.GetTask();
}

std::unique_ptr<IWebSocket> MemoryNetwork::Open(std::string url, WebSocketListener listener, HttpHeaders headers) {
    auto client = std::make_shared<WebSocketListener>(std::move(listener));
    const auto link = links.emplace_back(std::make_shared<Link>(*this, client));
    toServer->push_back([link, request = HttpRequest{"GET", std::move(url), std::move(headers)}] {
        link->Connect(request);
        link->AnnounceOpen();
    });
    return std::make_unique<ClientSocket>(link, std::move(client));
}

} // namespace tolvaris
