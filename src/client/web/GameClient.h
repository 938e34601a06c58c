#pragma once

#include "client/web/Gateways.h"
#include "core/Cancellation.h"

#include <memory>

namespace tolvaris {

class IJsonSerializer;
class INetwork;

namespace Web {

/// A client of the server's HTTP endpoints. It keeps no state between calls.
class GameClient final : public IGameClient {
public:
    /// `baseAddress` is scheme, host and optional port, without a trailing slash.
    GameClient(std::int64_t userId, INetwork& network, const std::string& baseAddress,
               const std::shared_ptr<const IJsonSerializer>& jsonSerializer,
               const CancellationToken& lifetimeCancellationToken = {});

    std::int64_t UserId() const { return userId; }

    IUserGateway& User() override { return *user; }
    IHeroGateway& Hero() override { return *hero; }
    IUtilsGateway& Utils() override { return *utils; }
    IBaseStatsBlueprintsGateway& BaseStatsBlueprints() override { return *baseStatsBlueprints; }

private:
    std::int64_t userId;
    std::unique_ptr<IUserGateway> user;
    std::unique_ptr<IHeroGateway> hero;
    std::unique_ptr<IUtilsGateway> utils;
    std::unique_ptr<IBaseStatsBlueprintsGateway> baseStatsBlueprints;
};

} // namespace Web
} // namespace tolvaris
