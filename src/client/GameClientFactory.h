#pragma once

#include "client/IGameClient.h"
#include "core/Cancellation.h"
#include "core/Log.h"

#include <memory>

namespace tolvaris {

class INetwork;

/// Where the game server is.
struct ClientConnectionConfiguration {
    /// Host, optional port and optional path prefix; no scheme and no trailing slash.
    std::string baseUrl;
    bool useSecureConnection = false;
    /// Receives the connection's log lines.
    std::function<void(const LogEntry&)> logger = &Log::Write;
};

namespace RetryPolicy {

/// The seconds until the next attempt to reconnect: 5, 6, ... 15, 15, without ever giving up.
double NextRetryDelay(int previousAttempts);

} // namespace RetryPolicy

/// Signs in to the game server and connects to its hub. It must outlive its flows, and `network` the clients.
class GameClientFactory {
public:
    GameClientFactory(INetwork& network, ClientConnectionConfiguration config);

    /// Gives a connected client, or logs and raises what prevented it; trying again is the caller's choice.
    /// `externalToken` is the account service's session ticket; `ct` cancels only the start of the connection.
    Task<std::unique_ptr<IGameClient>> CreateClient(std::string externalToken, CancellationToken ct = {});

    /// Exchanges the session ticket for a session token.
    Task<SessionTokenDto> Login(std::string externalToken);

private:
    std::string UrlOf(std::string_view path) const;
    void LogInfo(std::string message) const;

    INetwork& network;
    ClientConnectionConfiguration config;
};

} // namespace tolvaris
