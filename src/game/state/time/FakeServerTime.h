#pragma once

#include "core/Waits.h"
#include "game/state/time/IServerTime.h"

namespace tolvaris {

/// The device's clock, for where there is no server to ask.
class FakeServerTime final : public IServerTime {
public:
    DateTime UtcNow() const override { return tolvaris::UtcNow(); }
    double DifferenceToLocalTime() const override { return 0; }
    double LastEstimateDifference() const override { return 0; }
};

} // namespace tolvaris
