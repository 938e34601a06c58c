/*
 * Estimates the server's time as the device's clock plus a correction that an endless loop,
 * started by the constructor, keeps adjusting.
 */
#include "game/state/time/ServerTime.h"

#include "client/IGameClient.h"
#include "core/Waits.h"

#include <cmath>

namespace tolvaris {
namespace {

double SecondsUntilNextSync(double difference, std::int64_t cycle) {
    constexpr double tolerance = 0.01;
    constexpr int quickCycles = 3;
    if (std::abs(difference) <= tolerance)
        return 10;
    // Cycles 0, 1 and 2 wait a tenth of a second, so a large difference shrinks quickly at the
    // start.
    return cycle < quickCycles ? 0.1 : 1;
}

} // namespace

ServerTime::ServerTime(IUtilsGateway& utilsGateway) : utilsGateway(utilsGateway) {
    Ignore(SyncTime());
}

DateTime ServerTime::UtcNow() const {
    return tolvaris::UtcNow().AddSeconds(differenceToLocalTime);
}

Task<> ServerTime::SyncTime() {
    for (std::int64_t cycle = 0;; ++cycle) {
        const DateTime estimate = UtcNow();
        const auto response = co_await utilsGateway.GetCurrentTime();
        if (response.IsSuccessful()) {
            lastEstimateDifference = (estimate - response.result->timeUtc).TotalSeconds();
            // A clock that is 4 seconds ahead is moved back by 2, then by 1.
            differenceToLocalTime -= 0.5 * lastEstimateDifference;
        }
        co_await Delay(SecondsUntilNextSync(lastEstimateDifference, cycle));
    }
}

} // namespace tolvaris
