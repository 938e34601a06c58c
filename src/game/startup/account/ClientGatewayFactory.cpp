#include "game/startup/account/ClientGatewayFactory.h"

#include "client/GameClientFactory.h"
#include "core/Scheduler.h"
#include "game/startup/GlobalConfigs.h"
#include "json/DefaultJsonSerializer.h"

namespace tolvaris {

namespace {

/// Of the same account: an installation that has lost its id would make a new one. The new ticket is kept for the
/// next attempt, as the old one has been refused.
Task<std::string> RenewTicket(IAccountService* accountService, std::shared_ptr<std::string> latestTicket) {
    if (!accountService->HasStoredAccount())
        throw NetworkError("Failed to login: the account's id is gone");
    *latestTicket = (co_await accountService->SignInAnonymous())->SessionTicket();
    co_return *latestTicket;
}

} // namespace

Task<std::shared_ptr<IGameClient>> ClientGatewayFactory::CreateFromSession(SessionPtr session) {
    if (std::exchange(ticketSession, session) != session)
        latestTicket = std::make_shared<std::string>(session->SessionTicket());
    GameClientFactory factory(network, std::make_shared<DefaultJsonSerializer>(),
                              {configs.serverBaseUrl, configs.useSecureConnection, KorvexLoggerAdapter,
                               std::bind_front(RenewTicket, &accountService, latestTicket)});
    const std::shared_ptr<IGameClient> client =
        co_await factory.CreateClient(*latestTicket, DispatcherOf(Scheduler::Current().MainThread()), exitToken);
    disposals += exitToken.Register([client] { Ignore(client->DisposeAsync()); });
    co_return client;
}

void KorvexLoggerAdapter(const LogEntry& entry) {
    Log::Write({LogLevel::Info, entry.message});
}

} // namespace tolvaris
