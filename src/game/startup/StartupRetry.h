#pragma once

#include "client/IGameClient.h"
#include "core/Log.h"

#include <algorithm>

namespace tolvaris {

/// How long the start waits before it tries a failed step again: 2.5 s after the first failure and 2.5 s more after
/// each further one, up to the 15 s at which the game connection also settles. A server that is down is not hammered,
/// and one that is back is found soon.
inline double StartupRetrySeconds(int failures) {
    return std::min(2.5 * failures, 15.0);
}

/// Every step after the client's creation needs the server: asking a connection that the server has closed for good
/// would fail for ever, so each try of a step opens it again first.
inline void ConnectAgainIfClosed(IGameClient& client) {
    if (client.ConnectionState() != HubConnectionState::Disconnected)
        return;
    Log::Info("The server has closed the connection; connecting again");
    client.ConnectAgain();
}

} // namespace tolvaris
