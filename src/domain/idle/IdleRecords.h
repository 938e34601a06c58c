#pragma once

#include "core/DateTime.h"
#include "domain/rewards/RewardCollection.h"

namespace tolvaris {

/// An encounter that idle play may meet.
struct PossibleEncounter {
    Id<EnemyEncounterBlueprint> encounterId;
    int level = 0;
    int weight = 0;
};

/// One fight won during idle play.
struct IdleEvent {
    /// Seconds from the start of the idle period.
    double timeOffset = 0;
    Id<EnemyEncounterBlueprint> encounterId;
    RewardCollection loot;
};

/// Loot at a moment of idle play.
struct IdleLoot {
    double timeOffset = 0;
    RewardCollection loot;
};

/// How many of one mob idle play killed.
struct MobKills {
    Id<MobBlueprint> mobId;
    int count = 0;
};

/// What the server keeps between two idle evaluations.
struct IdleState {
    Id<IdleState> id;
    DateTime timestamp;
    std::int64_t seed = 0;
    double remainderTimeInSeconds = 0;
};

} // namespace tolvaris
