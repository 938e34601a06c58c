#pragma once

#include "core/Task.h"
#include "game/state/time/IServerTime.h"

namespace tolvaris {

class IUtilsGateway;

/// Asks the server for its time for as long as the game runs; each answer halves the remaining difference.
class ServerTime final : public IServerTime {
public:
    explicit ServerTime(IUtilsGateway& utilsGateway);

    DateTime UtcNow() const override;
    double DifferenceToLocalTime() const override { return differenceToLocalTime; }
    double LastEstimateDifference() const override { return lastEstimateDifference; }

private:
    Task<> SyncTime();

    IUtilsGateway& utilsGateway;
    double differenceToLocalTime = 0;
    double lastEstimateDifference = 0;
};

} // namespace tolvaris
