/*
 * Narrows a transport to one channel: incoming messages whose name matches are raised again as
 * this object's own events, and outgoing ones get the name added. The cancellation token stops
 * sending but not receiving.
 */
#include "debugmenu/ClientChannel.h"

#include "core/Text.h"

namespace tolvaris {

ClientChannel::ClientChannel(Ref<DebugMenuWebSocketClient> transport, std::string path, CancellationToken cancellation)
    : client(std::move(transport)), channelPath(std::move(path)), cancellation(std::move(cancellation)) {
    // The handlers capture `this`, so the channel must stay at its address while they are
    // subscribed.
    subscriptions += client->receivedJson.Subscribe([this](const std::string& channel, const JsonValue& payload) {
        if (channel == channelPath)
            receivedJson.Raise(payload);
    });
    subscriptions += client->receivedBytes.Subscribe([this](std::string_view channel, std::string_view payload) {
        if (channel == channelPath)
            receivedBytes.Raise(payload);
    });
}

void ClientChannel::SendJson(JsonValue payload) {
    if (!cancellation.IsCancellationRequested())
        client->SendJson(channelPath, std::move(payload));
}

void ClientChannel::SendBinary(std::string_view bytes) {
    if (!cancellation.IsCancellationRequested())
        client->SendBytes(channelPath, bytes);
}

void ClientChannel::SendLog(std::string_view text, std::string_view logLevel, std::string_view details) {
    // Going through SendJson applies the cancellation check to logs as well.
    SendJson(JsonValue::Object({{"text", text}, {"level", ToLower(logLevel)}, {"details", details}}));
}

} // namespace tolvaris
