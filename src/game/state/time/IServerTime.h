#pragma once

#include "core/DateTime.h"

namespace tolvaris {

/// The clock for every timer that the server decides.
class IServerTime {
public:
    virtual ~IServerTime() = default;

    virtual DateTime UtcNow() const = 0;
    /// Seconds to add to the device's time to get the server's.
    virtual double DifferenceToLocalTime() const = 0;
    /// Seconds by which this clock was ahead of the server's last answer.
    virtual double LastEstimateDifference() const = 0;
};

} // namespace tolvaris
