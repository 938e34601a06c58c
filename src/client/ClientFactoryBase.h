#pragma once

#include "client/MainThreadDispatcher.h"
#include "core/Log.h"
#include "net/HubConnection.h"
#include "protocol/records/SessionDtos.h"

namespace tolvaris {

class IJsonSerializer;

/// Where the game server is.
struct ClientConnectionConfiguration {
    /// Host, optional port and optional path prefix; no scheme and no trailing slash.
    std::string baseUrl;
    bool useSecureConnection = false;
    /// Receives the connection's log lines.
    std::function<void(const LogEntry&)> logger = &Log::Write;
    /// Signs in to the account service again and gives the new ticket, for one that the game server has refused. The
    /// login is then tried once more. Without it, the refusal is the login's failure.
    std::function<Task<std::string>()> renewTicket;
};

/// The game server refused the account service's ticket as unauthorised.
class TicketRefusedError : public NetworkError {
public:
    using NetworkError::NetworkError;
};

namespace RetryPolicy {

/// The seconds until the next attempt to reconnect: 5, 6, ... 15, 15, without ever giving up.
double NextRetryDelay(int previousAttempts);

} // namespace RetryPolicy

/// What a client is made from.
struct StartedSession {
    SessionTokenDto sessionToken;
    Ref<HubConnection> connection;
    /// Logs the connection's changes for as long as it is kept.
    Subscriptions logging;
};

/// Signs in to the game server and connects to its hub. It must outlive its flows, and `network` the connections.
class HubConnector {
public:
    HubConnector(INetwork& network, std::shared_ptr<const IJsonSerializer> jsonSerializer,
                 ClientConnectionConfiguration config);
    virtual ~HubConnector() = default;

    /// Exchanges the account service's session ticket for a session token, once.
    Task<SessionTokenDto> Login(std::string externalToken);

protected:
    /// Hands a started session to `wrap`. An error, also of `wrap`, is logged, closes the connection and is raised.
    Task<> Connect(std::string externalToken, CancellationToken ct, std::function<void(StartedSession)> wrap);

private:
    std::string UrlOf(std::string_view path) const;
    void LogInfo(std::string message) const;

    INetwork& network;
    std::shared_ptr<const IJsonSerializer> jsonSerializer;
    ClientConnectionConfiguration config;
};

/// Makes connected clients of one kind.
template <class TClient>
class ClientFactoryBase : public HubConnector {
public:
    using HubConnector::HubConnector;

    /// Gives a connected client, or logs and raises what prevented it; trying again is the caller's choice.
    /// `ct` cancels only the start of the connection.
    Task<std::unique_ptr<TClient>> CreateClient(std::string externalToken, MainThreadDispatcher mainThreadDispatcher,
                                                CancellationToken ct = {}) {
        std::unique_ptr<TClient> client;
        co_await Connect(std::move(externalToken), std::move(ct), [&](StartedSession session) {
            client = CreateClientInstance(std::move(session), std::move(mainThreadDispatcher));
        });
        co_return std::move(client);
    }

private:
    virtual std::unique_ptr<TClient> CreateClientInstance(StartedSession session,
                                                          MainThreadDispatcher mainThreadDispatcher) = 0;
};

} // namespace tolvaris
