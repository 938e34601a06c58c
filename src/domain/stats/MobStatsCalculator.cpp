/*
 * Scales base stats by the per-mille value of the `Mob` curve: 1500 turns 40 health into 60.
 */
#include "domain/stats/MobStatsCalculator.h"

#include "domain/blueprints/EncounterBlueprints.h"
#include "domain/provider/IBlueprintProvider.h"

namespace tolvaris {

Stats MobStatsCalculator::GetMobStats(const MobBlueprint& mob, int level) const {
    return mob.stats.MultiplyByPower(provider.GetPowerValue(PowerCurveType::Mob, level), 1000);
}

} // namespace tolvaris
