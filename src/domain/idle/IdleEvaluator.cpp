#include "domain/idle/IdleEvaluator.h"

#include "core/Arithmetic.h"
#include "core/Errors.h"
#include "domain/random/RandomExtensions.h"
#include "domain/rewards/RewardBuilder.h"

#include <cmath>
#include <limits>

namespace tolvaris {

std::vector<IdleEvent> IdleEvaluator::Evaluate(double duration, std::int64_t seed, double timePerEvent,
                                               const std::vector<PossibleEncounter>& encounters, int heroLevel) const {
    if (encounters.empty())
        return {};
    // Otherwise the time would never pass the duration. A negative duration, even an infinite one, has no events.
    if (!(timePerEvent > 0) || std::isnan(duration) || duration == std::numeric_limits<double>::infinity())
        throw ArgumentError("Idle play needs a finite duration and a positive time per event");

    SeededRandom random(seed);
    std::vector<int> weights;
    for (const PossibleEncounter& encounter : encounters)
        weights.push_back(encounter.weight);
    // An overflowing sum is refused even when the time is too short for any event.
    const int totalWeight = RandomExtensions::TotalWeight(weights);

    std::vector<IdleEvent> events;
    // The server sums the interval too; a product would round differently at the last event.
    for (double time = timePerEvent; time <= duration; time += timePerEvent) {
        const PossibleEncounter& met = SelectEncounter(encounters, totalWeight, random);
        events.push_back({time, met.encounterId, rewards.BuildReward(met.encounterId, met.level, heroLevel, random)});
    }
    return events;
}

const PossibleEncounter& IdleEvaluator::SelectEncounter(const std::vector<PossibleEncounter>& encounters,
                                                        int totalWeight, SeededRandom& random) {
    const int drawn = random.Next(0, totalWeight);
    int sum = 0;
    for (const PossibleEncounter& encounter : encounters) {
        sum = WrapAdd(sum, encounter.weight);
        if (sum > drawn)
            return encounter;
    }
    throw InvalidOperationError("Invalid weighted random");
}

} // namespace tolvaris
