#pragma once

#include "domain/Forward.h"
#include "domain/stats/Stats.h"

namespace tolvaris {

/// Scales a mob's base stats to an encounter level.
class MobStatsCalculator {
public:
    explicit MobStatsCalculator(const IBlueprintProvider& blueprintProvider) : provider(blueprintProvider) {}

    /// The level is not clamped: one that the `Mob` curve lacks scales the stats to 0.
    Stats GetMobStats(const MobBlueprint& mob, int level) const;

private:
    const IBlueprintProvider& provider;
};

} // namespace tolvaris
