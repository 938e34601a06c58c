#pragma once

#include "net/Http.h"
#include "net/WebSocket.h"

#include <memory>

namespace tolvaris {

/// The longest HTTP body or hub message, its separator aside, that a server reads. A client's requests are small;
/// a WebSocket message may hold one more byte for the separator.
inline constexpr std::size_t maxRequestSize = std::size_t{1} << 20;

/// A server's end of one WebSocket.
class IPeer {
public:
    virtual ~IPeer() = default;

    /// Queues a whole message. Does nothing once the connection has ended.
    virtual void Send(std::string message, MessageKind kind = MessageKind::Text) = 0;
    /// Closes properly, behind what was already sent.
    virtual void Close() = 0;
    /// Breaks the connection without a goodbye, as a failing network does.
    virtual void Abort() = 0;
};

/// Serves one WebSocket. The transport destroys it when the connection has ended, never inside a call of `IPeer`.
class IPeerHandler {
public:
    virtual ~IPeerHandler() = default;

    virtual void OnMessage(std::string_view message, MessageKind kind) = 0;
};

/// A server's logic, free of its transport: `SocketServer` puts it on a port and `MemoryNetwork` into a test.
/// All calls come from one thread. It must outlive the transport.
class IServer {
public:
    /// May be called later than `Serve`. Dropping it uncalled breaks the client's connection.
    using Reply = std::function<void(HttpResponse)>;

    virtual ~IServer() = default;

    virtual void Serve(const HttpRequest& request, Reply reply) = 0;

    /// Null refuses the WebSocket with status 401. `peer` outlives the handler.
    virtual std::unique_ptr<IPeerHandler> Accept(const HttpRequest& request, IPeer& peer) = 0;

    /// Called many times a second.
    virtual void Tick() {}
};

} // namespace tolvaris
