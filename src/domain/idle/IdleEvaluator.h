#pragma once

#include "domain/idle/IdleRecords.h"

namespace tolvaris {

/// Turns time away into fights and their loot, reproducibly from a seed.
class IIdleEvaluator {
public:
    virtual ~IIdleEvaluator() = default;

    /// One event each `timePerEvent` seconds up to `duration`. An argument error when that would never end.
    virtual std::vector<IdleEvent> Evaluate(double duration, std::int64_t seed, double timePerEvent,
                                            const std::vector<PossibleEncounter>& encounters, int heroLevel) const = 0;
};

/// The idle rule shared with the server.
class IdleEvaluator final : public IIdleEvaluator {
public:
    explicit IdleEvaluator(const IRewardBuilder& rewardBuilder) : rewards(rewardBuilder) {}

    std::vector<IdleEvent> Evaluate(double duration, std::int64_t seed, double timePerEvent,
                                    const std::vector<PossibleEncounter>& encounters, int heroLevel) const override;

    /// One draw below `totalWeight`, then the first encounter whose running weight exceeds it. An invalid-operation
    /// error when none does.
    static const PossibleEncounter& SelectEncounter(const std::vector<PossibleEncounter>& encounters, int totalWeight,
                                                    SeededRandom& random);

private:
    const IRewardBuilder& rewards;
};

} // namespace tolvaris
