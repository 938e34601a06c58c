#pragma once

#include "net/Http.h"
#include "net/WebSocket.h"
#include "net/sockets/SocketStream.h"

namespace tolvaris {

/// A WebSocket over a `SocketStream`, for either role. Belongs to its I/O thread, but for `BytesReceived`.
class SocketChannel {
public:
    static std::shared_ptr<SocketChannel> Create(std::shared_ptr<SocketStream> stream, std::size_t messageLimit);

    virtual ~SocketChannel() = default;

    /// Performs a client's upgrade. Throws `NetworkError` with the status when the server refuses.
    virtual asio::awaitable<void> Connect(Url url, HttpHeaders headers) = 0;
    /// Grants the upgrade that a client asked for.
    virtual asio::awaitable<void> Accept(HttpRequest request) = 0;

    /// Hands over each whole message. Returns when the connection was closed properly and throws when it broke.
    virtual asio::awaitable<void> ReadAll(std::function<void(std::string_view, MessageKind)> received) = 0;

    /// Queues a message; those queued before the upgrade wait for it.
    virtual void Send(std::string message, MessageKind kind) = 0;
    /// Closes behind the queued messages.
    virtual void Close() = 0;

    virtual std::uint64_t BytesReceived() const = 0;
};

} // namespace tolvaris
