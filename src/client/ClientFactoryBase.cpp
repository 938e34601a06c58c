/*
 * Exchanges the account's ticket for a session token over HTTP, puts that token into the hub's
 * address and starts the connection there. `Connect` leads the way: login, connection, address
 * renewal, logging, start, then the hand-over to `wrap`. The ticket is held in one shared string,
 * so a replacement obtained by any login is what later reconnections sign in with. The helper
 * coroutines take their own copies of the serializer and configuration, and need only `network` to
 * stay alive.
 */
#include "client/ClientFactoryBase.h"

#include "json/IJsonSerializer.h"
#include "net/Deadline.h"
#include "protocol/WireJson.h"

#include <algorithm>

namespace tolvaris {
namespace {

struct LoginResponse {
    Nullable<SessionTokenDto> result;
};
// Makes the field visible to reflection; a field added to the struct must be listed here too.
BOOST_DESCRIBE_STRUCT(LoginResponse, (), (result))

/// The token goes into the hub's address as it is, where these would split the request line.
bool HasBlankOrControl(std::string_view token) {
    // The parameter is unsigned because bytes from 0x80 up would be negative in a signed char and
    // count as blanks.
    return std::ranges::any_of(token, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

// Each handler keeps its own copy of `logger`, so it may run after this function's argument is
// gone.
Subscriptions LogChanges(HubConnection& connection, const std::function<void(const LogEntry&)>& logger) {
    const auto logAs = [&logger](const char* prefix) {
        return [logger, prefix](const std::string& detail) { logger({LogLevel::Info, prefix + detail}); };
    };
    Subscriptions subscriptions;
    subscriptions += connection.reconnecting.Subscribe(logAs("Reconnecting "));
    subscriptions += connection.reconnected.Subscribe(logAs("Reconnected "));
    subscriptions += connection.closed.Subscribe(logAs("Connection closed "));
    return subscriptions;
}

// `path` must begin with a slash, as it is joined directly: after the scheme, `host:5000/eu` and
// `/gameHub` give `host:5000/eu/gameHub`.
std::string UrlOf(const ClientConnectionConfiguration& config, std::string_view path) {
    return fmt::format("{}://{}{}", config.useSecureConnection ? "https" : "http", config.baseUrl, path);
}

Task<SessionTokenDto> LoginUser(INetwork* network, std::shared_ptr<const IJsonSerializer> jsonSerializer,
                                ClientConnectionConfiguration config, std::string externalToken,
                                CancellationToken cancellation = {}) {
    const HttpResponse reply = co_await SendWithin(
        network,
        HttpRequest::PostJson(UrlOf(config, "/api/game/user/login-user"), jsonSerializer->Serialize(externalToken)),
        answerDeadlineSeconds, std::move(cancellation));
    // Tested before the general failure, because `LoginWithTicket` renews the ticket for this
    // error type alone.
    if (reply.status == 401)
        throw TicketRefusedError("Failed to login: " + HttpStatusName(reply.status));
    if (!reply.IsSuccessful())
        throw NetworkError("Failed to login: " + HttpStatusName(reply.status));

    auto [session] = jsonSerializer->Deserialize<LoginResponse>(reply.body);
    // A successful status does not prove a login: `result` may be null or its token empty.
    if (!session || session->sessionToken.empty())
        throw NetworkError("Failed to login: the reply holds no session.");
    if (HasBlankOrControl(session->sessionToken))
        throw NetworkError("Failed to login: the session token is malformed.");
    co_return std::move(*session);
}

/// Tickets expire too: a refused one is replaced by a new ticket of the same account, which later logins use.
Task<SessionTokenDto> LoginWithTicket(INetwork* network, std::shared_ptr<const IJsonSerializer> jsonSerializer,
                                      ClientConnectionConfiguration config, std::shared_ptr<std::string> ticket,
                                      CancellationToken cancellation = {}) {
    // A handler cannot contain `co_await`, so it only rethrows or falls through to the second
    // attempt below.
    try {
        co_return co_await LoginUser(network, jsonSerializer, config, *ticket, cancellation);
    } catch (const TicketRefusedError&) {
        if (!config.renewTicket)
            throw;
    }
    config.logger({LogLevel::Info, "Signing in again, as the server refused the account's ticket"});
    *ticket = co_await config.renewTicket();
    // Outside the `try`, so a second refusal reaches the caller instead of asking for yet another
    // ticket. The new ticket is stored by then and stays even if this login fails.
    co_return co_await LoginUser(network, jsonSerializer, config, *ticket, std::move(cancellation));
}

/// The server forgets session tokens, and a reconnection then needs a new one.
Task<std::string> RenewHubUrl(INetwork* network, std::shared_ptr<const IJsonSerializer> jsonSerializer,
                              ClientConnectionConfiguration config, std::shared_ptr<std::string> ticket,
                              CancellationToken cancellation) {
    config.logger({LogLevel::Info, "Logging in again, as the server refused the session token"});
    const SessionTokenDto session =
        co_await LoginWithTicket(network, jsonSerializer, config, std::move(ticket), std::move(cancellation));
    co_return UrlOf(config, "/gameHub?access_token=") + session.sessionToken;
}

} // namespace

double RetryPolicy::NextRetryDelay(int previousAttempts) {
    // No earlier attempts give 5 + 0 = 5, seven give 12, and ten or forty both give 15.
    return 5 + std::min(10, previousAttempts);
}

HubConnector::HubConnector(INetwork& network, std::shared_ptr<const IJsonSerializer> jsonSerializer,
                           ClientConnectionConfiguration config)
    : network(network), jsonSerializer(std::move(jsonSerializer)), config(std::move(config)) {}

Task<> HubConnector::Connect(std::string externalToken, CancellationToken ct,
                             std::function<void(StartedSession)> wrap) {
    // Declared outside the `try` so that the handler can reach it; it stays null until the login
    // has succeeded.
    Ref<HubConnection> connection;
    try {
        LogInfo("Logging in");
        const auto ticket = std::make_shared<std::string>(std::move(externalToken));
        // `ct` is not passed on, so cancelling it does not interrupt the login.
        const SessionTokenDto session = co_await LoginWithTicket(&network, jsonSerializer, config, ticket);
        LogInfo("Logged in");

        connection = MakeRef<HubConnection>(network, UrlOf("/gameHub?access_token=") + session.sessionToken,
                                            &RetryPolicy::NextRetryDelay);
        // Captures copies rather than `this`, as the connection may outlive the connector.
        connection->SetUrlRenewal([network = &network, jsonSerializer = jsonSerializer, config = config,
                                   ticket](CancellationToken cancellation) {
            return RenewHubUrl(network, jsonSerializer, config, ticket, std::move(cancellation));
        });
        // Subscribed before the start so that changes during it are logged. If the start fails,
        // this is destroyed before the handler disposes the connection.
        Subscriptions logging = LogChanges(*connection, config.logger);

        LogInfo("Connecting to " + config.baseUrl);
        co_await connection->Start(std::move(ct));
        LogInfo("Connected to " + config.baseUrl);

        wrap({session, connection, std::move(logging)});
    } catch (...) {
        config.logger({LogLevel::Error, "Exception during Start: " + MessageOf(std::current_exception())});
        if (connection)
            connection->Dispose();
        // Rethrows the original exception, so the caller can still tell a `TicketRefusedError`
        // from other failures.
        throw;
    }
}

// Goes past `LoginWithTicket`: a refused ticket is raised at once, even if `renewTicket` is set.
Task<SessionTokenDto> HubConnector::Login(std::string externalToken) {
    return LoginUser(&network, jsonSerializer, config, std::move(externalToken));
}

std::string HubConnector::UrlOf(std::string_view path) const {
    // Unqualified, the name would find this member instead of the free function.
    return tolvaris::UrlOf(config, path);
}

void HubConnector::LogInfo(std::string message) const {
    config.logger({LogLevel::Info, std::move(message)});
}

} // namespace tolvaris
