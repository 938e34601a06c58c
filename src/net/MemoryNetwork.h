#pragma once

#include "net/Network.h"
#include "net/Server.h"

#include <deque>
#include <vector>

namespace tolvaris {

/// Joins clients to one server inside a process, whatever host they name: no threads, no clock, and the same
/// order on every run. Nothing travels until `Pump`. It may outlive its clients and their scheduler.
class MemoryNetwork final : public INetwork {
public:
    explicit MemoryNetwork(IServer& server);
    ~MemoryNetwork() override;

    /// Call once a frame. Ticks the server, hands it what clients have sent, then hands them its answers;
    /// what they send in turn waits for the next call.
    void Pump();

    /// Going offline breaks every connection, and each new request or connection fails until it is undone.
    void SetOnline(bool isOnline);
    /// Breaks every open WebSocket; new ones succeed.
    void CutConnections();
    /// While set, WebSocket messages vanish in both directions and neither side is told.
    void SetSilent(bool isSilent) { silent = isSilent; }

    Task<HttpResponse> Send(HttpRequest request, CancellationToken cancellation = {}) override;
    std::unique_ptr<IWebSocket> Open(std::string url, WebSocketListener listener, HttpHeaders headers = {}) override;

private:
    class Link;
    class ClientSocket;
    class PendingReply;
    using Queue = std::deque<std::function<void()>>;

    IServer& server;
    /// Shared, because sockets and replies may outlive the network.
    std::shared_ptr<Queue> toServer = std::make_shared<Queue>();
    std::shared_ptr<Queue> toClients = std::make_shared<Queue>();
    std::vector<std::shared_ptr<Link>> links;
    bool online = true;
    bool silent = false;
};

} // namespace tolvaris
