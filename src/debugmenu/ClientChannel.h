#pragma once

#include "debugmenu/DebugMenuWebSocketClient.h"

namespace tolvaris {

/// One channel of a transport. Its name must match exactly, letter case included.
class ClientChannel {
public:
    /// Once `cancellation` is cancelled, nothing more is sent.
    ClientChannel(Ref<DebugMenuWebSocketClient> client, std::string channelPath, CancellationToken cancellation = {});

    Event<const JsonValue&> receivedJson;
    /// The payload is valid during the event only.
    Event<std::string_view> receivedBytes;

    void SendJson(JsonValue payload);
    void SendBinary(std::string_view bytes);
    /// Sends a log record; its level goes out in lower case.
    void SendLog(std::string_view text, std::string_view logLevel = "info", std::string_view details = "");

private:
    Ref<DebugMenuWebSocketClient> client;
    std::string channelPath;
    CancellationToken cancellation;
    Subscriptions subscriptions;
};

} // namespace tolvaris
