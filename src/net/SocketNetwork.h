#pragma once

#include "core/MainThreadQueue.h"
#include "net/Network.h"

#include <thread>
#include <unordered_map>

namespace tolvaris {

/// The real network: sockets and TLS on a thread of its own. Certificates and host names are always verified.
/// An HTTP exchange, and the opening of a WebSocket, may take 100 s.
class SocketNetwork final : public INetwork {
public:
    /// `caFile` names a PEM file of authorities to trust beside the system's; an unreadable one is a NetworkError.
    explicit SocketNetwork(MainThreadQueue mainThread, const std::string& caFile = {});
    /// Requests still under way never complete.
    ~SocketNetwork() override;

    Task<HttpResponse> Send(HttpRequest request, CancellationToken cancellation = {}) override;
    std::unique_ptr<IWebSocket> Open(std::string url, WebSocketListener listener, HttpHeaders headers = {}) override;

    /// What the network's thread works with.
    struct Io;

private:
    using Requests = std::unordered_map<std::uint64_t, CompletionSource<HttpResponse>>;

    MainThreadQueue mainThread;
    std::shared_ptr<Io> io;
    /// Tasks belong to the game's thread, so the network's thread knows a request only by its number.
    std::shared_ptr<Requests> requests = std::make_shared<Requests>();
    std::uint64_t lastRequest = 0;
    std::thread thread;
};

} // namespace tolvaris
