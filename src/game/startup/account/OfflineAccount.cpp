/*
 * Stands in for the account and client services: any sign-in succeeds after a short wait, and the
 * session it gives is the one kind that the client factory accepts.
 */
#include "game/startup/account/OfflineAccount.h"

#include "core/Waits.h"
#include "game/state/analytics/NopAnalyticsService.h"

namespace tolvaris {

Task<SessionPtr> FakeAccountService::SignInAnonymous() {
    co_await Delay(1);
    co_return std::make_shared<FakeSession>();
}

std::shared_ptr<IAnalyticsService> FakeAccountService::AnalyticsService() const {
    return std::make_shared<NopAnalyticsService>();
}

Task<std::shared_ptr<IGameClient>> FakeClientGatewayFactory::CreateFromSession(SessionPtr session) {
    if (!dynamic_cast<const FakeSession*>(session.get()))
        throw ArgumentError("FakeClientFactory only works with FakeSession");
    // Success without a client, so the caller must cope with null.
    co_return nullptr;
}

} // namespace tolvaris
