#include "game/startup/account/ClientGatewayFactory.h"

#include "client/GameClientFactory.h"
#include "core/Scheduler.h"
#include "game/startup/GlobalConfigs.h"
#include "json/DefaultJsonSerializer.h"

namespace tolvaris {

namespace {

/// Of the same account: an installation that has lost its id would make a new one.
Task<std::string> RenewTicket(IAccountService* accountService) {
    if (!accountService->HasStoredAccount())
        throw NetworkError("Failed to login: the account's id is gone");
    co_return (co_await accountService->SignInAnonymous())->SessionTicket();
}

} // namespace

Task<std::shared_ptr<IGameClient>> ClientGatewayFactory::CreateFromSession(SessionPtr session) {
    GameClientFactory factory(network, std::make_shared<DefaultJsonSerializer>(),
                              {configs.serverBaseUrl, configs.useSecureConnection, KorvexLoggerAdapter,
                               std::bind_front(RenewTicket, &accountService)});
    const std::shared_ptr<IGameClient> client = co_await factory.CreateClient(
        session->SessionTicket(), DispatcherOf(Scheduler::Current().MainThread()), exitToken);
    disposals += exitToken.Register([client] { Ignore(client->DisposeAsync()); });
    co_return client;
}

void KorvexLoggerAdapter(const LogEntry& entry) {
    Log::Write({LogLevel::Info, entry.message});
}

} // namespace tolvaris
