#pragma once

#include "core/Cancellation.h"
#include "core/Event.h"
#include "json/JsonValue.h"
#include "net/Network.h"

#include <map>

namespace tolvaris {

/// Free facts about a running game, shown by the debug-menu service.
using DebugMenuMetadata = std::map<std::string, std::string>;

JsonValue MetadataToJson(const DebugMenuMetadata& metadata);

/// Carries the debug menu's named channels over one WebSocket, and reconnects until it is disposed.
/// A text message is `{"channel", "payload"}`; a binary one is a length byte, the channel's name and the payload.
class DebugMenuWebSocketClient final : public RefCounted {
public:
    static constexpr double reconnectSeconds = 2;
    static constexpr std::size_t maxChannelNameBytes = 255;

    /// `connectedAfterHandshake` runs on every connection, before any other traffic; it may be empty.
    DebugMenuWebSocketClient(INetwork& network, std::string url, std::string token, DebugMenuMetadata metadata,
                             std::function<void()> connectedAfterHandshake);

    /// The channel, and the payload: an object, or null when the message had none.
    Event<const std::string&, const JsonValue&> receivedJson;
    /// The channel and the payload, both valid during the event only.
    Event<std::string_view, std::string_view> receivedBytes;
    /// A connection failed, a message was malformed or a subscriber threw. The transport goes on.
    Event<const std::exception_ptr&> errorOccurred;

    /// Ends on `Dispose`; with a cancellation if that comes between two connections.
    Task<> Run();
    void Dispose();

    bool IsConnected() const { return connected; }

    /// Both queue the message, or drop it while there is no connection.
    void SendJson(std::string_view channel, JsonValue payload);
    /// A name of more than `maxChannelNameBytes` is an ArgumentError.
    void SendBytes(std::string_view channel, std::string_view payload);

private:
    /// Lasts as long as the connection, and gives the reason if it failed.
    Task<std::string> Connect();
    /// Gives up on a connection that has not opened within the deadline of every call.
    Task<> CloseUnlessOpened(CancellationToken opened);
    void OnOpened();
    void OnClosed(const std::string& error);
    void OnMessage(std::string_view message, MessageKind kind);
    void HandleTextMessage(std::string_view message);
    void HandleBinaryMessage(std::string_view message);

    INetwork& network;
    std::string url;
    std::string token;
    DebugMenuMetadata metadata;
    std::function<void()> connectedAfterHandshake;
    std::unique_ptr<IWebSocket> socket;
    CompletionSource<std::string> closed;
    /// Cancelled once the connection under way has opened or ended.
    CancellationSource opening;
    CancellationSource disposal;
    bool connected = false;
};

} // namespace tolvaris
