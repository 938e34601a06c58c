#pragma once

#include "core/Task.h"
#include "game/state/Forward.h"
#include "game/state/account/ISession.h"

namespace tolvaris {

class INetwork;
class PlayFabClient;
struct GlobalConfigs;

using SessionPtr = std::shared_ptr<const ISession>;

/// Signs the player in without a name or a password.
class IAccountService {
public:
    virtual ~IAccountService() = default;

    virtual bool HasStoredAccount() const = 0;
    virtual Task<SessionPtr> CreateAnonymousAccount() = 0;
    virtual Task<SessionPtr> SignInAnonymous() = 0;
    /// Null until a sign-in has succeeded.
    virtual std::shared_ptr<IAnalyticsService> AnalyticsService() const = 0;
};

class PlayFabSession final : public ISession {
public:
    PlayFabSession(std::string externalUserId, std::string sessionTicket)
        : externalUserId(std::move(externalUserId)), sessionTicket(std::move(sessionTicket)) {}

    const std::string& ExternalUserId() const override { return externalUserId; }
    const std::string& SessionTicket() const override { return sessionTicket; }

private:
    std::string externalUserId;
    std::string sessionTicket;
};

/// Signs in with a random id that is made once an installation. That id is the account's only key.
class PlayFabAccountService final : public IAccountService {
public:
    static constexpr std::string_view PlayFabCustomIdKey = "PlayFabCustomId";

    PlayFabAccountService(INetwork& network, const GlobalConfigs& configs, Preferences& preferences);

    bool HasStoredAccount() const override;
    /// The login itself creates the account of a new id.
    Task<SessionPtr> CreateAnonymousAccount() override { return SignInAnonymous(); }
    Task<SessionPtr> SignInAnonymous() override;
    std::shared_ptr<IAnalyticsService> AnalyticsService() const override { return analyticsService; }

private:
    std::string GetOrCreateCustomId();

    const GlobalConfigs& configs;
    Preferences& preferences;
    Ref<PlayFabClient> clientApi;
    std::shared_ptr<IAnalyticsService> analyticsService;
    /// A stored id was read from the file, or written to it.
    bool idOnDisk;
};

} // namespace tolvaris
