#include "domain/idle/IdleEvaluator.h"

#include "core/Errors.h"
#include "domain/random/RandomExtensions.h"
#include "domain/rewards/RewardBuilder.h"

#include <cmath>

namespace tolvaris {

std::vector<IdleEvent> IdleEvaluator::Evaluate(double duration, std::int64_t seed, double timePerEvent,
                                               const std::vector<PossibleEncounter>& encounters, int heroLevel) const {
    if (encounters.empty())
        return {};
    if (!(timePerEvent > 0) || !std::isfinite(duration))
        throw ArgumentError("Idle play needs a finite duration and a positive time per event");

    std::vector<int> weights;
    for (const PossibleEncounter& encounter : encounters)
        weights.push_back(encounter.weight);
    // An overflowing sum is refused even when the time is too short for any event.
    RandomExtensions::TotalWeight(weights);

    SeededRandom random(seed);
    std::vector<IdleEvent> events;
    // The server sums the interval too; a product would round differently at the last event.
    double time = timePerEvent;
    while (time <= duration) {
        const PossibleEncounter& met = At(encounters, RandomExtensions::IndexFromWeightList(random, weights));
        events.push_back({time, met.encounterId, rewards.BuildReward(met.encounterId, met.level, heroLevel, random)});
        time += timePerEvent;
    }
    return events;
}

} // namespace tolvaris
