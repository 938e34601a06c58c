#include "game/startup/account/ClientGatewayFactory.h"

#include "client/GameClientFactory.h"
#include "game/startup/GlobalConfigs.h"

namespace tolvaris {

Task<std::shared_ptr<IGameClient>> ClientGatewayFactory::CreateFromSession(SessionPtr session) {
    GameClientFactory factory(network, {configs.serverBaseUrl, configs.useSecureConnection, KorvexLoggerAdapter});
    const std::shared_ptr<IGameClient> client = co_await factory.CreateClient(session->SessionTicket(), exitToken);
    disposals += exitToken.Register([client] { Ignore(client->DisposeAsync()); });
    co_return client;
}

void KorvexLoggerAdapter(const LogEntry& entry) {
    Log::Write({LogLevel::Info, entry.message});
}

} // namespace tolvaris
