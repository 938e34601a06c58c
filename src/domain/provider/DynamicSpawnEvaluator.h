#pragma once

#include "core/DateTime.h"
#include "domain/Forward.h"

namespace tolvaris {

/// The cycles of a placed object whose kind rotates. Each cycle is active first and ends in an inactive tail.
/// The server makes the same steps, so every width and rounding here is binding. `now` is the server's time.
class DynamicSpawnEvaluator {
public:
    DynamicSpawnEvaluator(const WorldObjectInstanceBlueprint& instance, BlueprintPtr<DynamicSpawnBlueprint> spawn);

    const DynamicSpawnBlueprint& Blueprint() const { return *blueprint; }

    /// When cycle 0 starts. An overflow error when the seed puts that outside the calendar.
    DateTime Reference() const;

    bool IsActive(DateTime now) const;
    double GetTimeInSecondsSinceStartOfCycle(DateTime now) const;
    /// Negative during the inactive tail.
    double GetTimeInSecondsUntilInactive(DateTime now) const;
    /// The length of the current cycle's tail in seconds.
    int GetInactiveDuration(DateTime now) const;
    int GetCycle(DateTime now) const;
    /// The kind shown in the current cycle, the same for every `localSeed`. An out-of-range error on inconsistent data.
    Id<WorldObjectBlueprint> GetContent(DateTime now, std::int64_t localSeed) const;

private:
    double ElapsedSeconds(DateTime now) const;
    double ActiveSeconds(DateTime now) const;
    std::int64_t CycleValue(DateTime now) const;

    std::int64_t seed;
    BlueprintPtr<DynamicSpawnBlueprint> blueprint;
};

} // namespace tolvaris
