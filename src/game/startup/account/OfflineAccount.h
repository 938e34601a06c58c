#pragma once

#include "game/startup/account/ClientGatewayFactory.h"

// Substitutes for working on the start screen without any server.

namespace tolvaris {

class FakeSession final : public ISession {
public:
    const std::string& ExternalUserId() const override { return placeholder; }
    const std::string& SessionTicket() const override { return placeholder; }

private:
    std::string placeholder = "offline";
};

/// Signs anybody in after a second.
class FakeAccountService final : public IAccountService {
public:
    explicit FakeAccountService(bool hasStoredAccount) : hasStoredAccount(hasStoredAccount) {}

    bool HasStoredAccount() const override { return hasStoredAccount; }
    Task<SessionPtr> CreateAnonymousAccount() override { return SignInAnonymous(); }
    Task<SessionPtr> SignInAnonymous() override;
    /// A new one each time, which only logs.
    std::shared_ptr<IAnalyticsService> AnalyticsService() const override;

private:
    bool hasStoredAccount;
};

/// Gives no client for a FakeSession, and an ArgumentError for any other.
class FakeClientGatewayFactory final : public IClientGatewayFactory {
public:
    Task<std::shared_ptr<IGameClient>> CreateFromSession(SessionPtr session) override;
};

} // namespace tolvaris
