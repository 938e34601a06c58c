#pragma once

#include "core/Cancellation.h"
#include "game/startup/account/AccountService.h"

namespace tolvaris {

struct LogEntry;

/// Turns a signed-in session into a connected game client.
class IClientGatewayFactory {
public:
    virtual ~IClientGatewayFactory() = default;

    /// One attempt; it fails with the network layer's error.
    virtual Task<std::shared_ptr<IGameClient>> CreateFromSession(SessionPtr session) = 0;
};

/// Its clients are disposed of when the application exits. A ticket that the game server refuses is replaced through
/// `accountService`, which signs in to the same account again; later attempts for the same session use the new one.
class ClientGatewayFactory final : public IClientGatewayFactory {
public:
    ClientGatewayFactory(INetwork& network, const GlobalConfigs& configs, IAccountService& accountService,
                         CancellationToken exitToken)
        : network(network), configs(configs), accountService(accountService), exitToken(std::move(exitToken)) {}

    Task<std::shared_ptr<IGameClient>> CreateFromSession(SessionPtr session) override;

private:
    INetwork& network;
    const GlobalConfigs& configs;
    IAccountService& accountService;
    CancellationToken exitToken;
    Subscriptions disposals;
    // The ticket of `ticketSession` that the last attempt ended with: a renewed one outlives a failed attempt.
    SessionPtr ticketSession;
    std::shared_ptr<std::string> latestTicket;
};

/// Writes the network layer's lines as information, whatever their level: a bad connection is not a crash.
void KorvexLoggerAdapter(const LogEntry& entry);

} // namespace tolvaris
