#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tolvaris {

enum class MessageKind { Text, Binary };

/// One end of a WebSocket. Destroying it closes the connection behind what was already sent; from then on
/// nothing more of its listener runs on the owner's thread. It may be destroyed inside a callback.
class IWebSocket {
public:
    virtual ~IWebSocket() = default;

    /// Queues a whole message; messages leave in order. Does nothing once the connection has ended.
    virtual void Send(std::string message, MessageKind kind = MessageKind::Text) = 0;

    /// Grows while a long message is still arriving, which tells a slow peer from a silent one.
    virtual std::uint64_t BytesReceived() const = 0;
};

/// Work that the network's thread hands to the game's thread.
using Delivery = std::function<void()>;

/// What a client hears from its socket. Any member may be empty. The listener may be destroyed on either thread.
struct WebSocketListener {
    /// On the game's thread.
    std::function<void()> opened;

    /// Gets each whole message ON THE NETWORK'S THREAD, where parsing costs no frame time, and returns what
    /// to do about it on the game's thread (may be empty). An exception ends the connection.
    std::function<Delivery(std::string_view message, MessageKind kind)> received;

    /// On the game's thread, once and last: the connection failed or ended. `error` is empty when the
    /// peer closed it properly.
    std::function<void(const std::string& error)> closed;
};

} // namespace tolvaris
