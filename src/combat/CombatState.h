#pragma once

#include "combat/CombatUnit.h"

#include <cstdint>
#include <vector>

namespace tolvaris {

/// What one unit puts into a turn's hash, before the weights.
struct UnitHashInputs {
    std::int64_t unitId = 0;
    int health = 0; ///< Those of the unit's configured stats that count on their own.
    int speed = 0;
    int power = 0;
    int attack = 0;
    int statsHashCode = 0; ///< Of the configured stats.
    int currentHealth = 0;
    int initiative = 0;
    int skillWheelSize = 0;
    int cooldownSum = 0;

    /// The unit's share of the hash, wrapping.
    std::uint32_t Weighted() const;
};

/// A fight as a whole.
struct CombatState {
    std::vector<CombatUnit> units; ///< In setup order. Dead units stay, so a unit's address never changes.
    bool isDone = false;
    CombatTeam winner = CombatTeam::None; ///< Stays `None` when both sides died.
    int totalTurns = 0;
    std::vector<int> turnHash; ///< One entry per played turn.
#ifndef NDEBUG
    /// What went into each entry of `turnHash`, so that a replay that parts from the server can say where.
    std::vector<std::vector<UnitHashInputs>> turnHashInputs;
#endif

    /// The value that is compared with the server's after every turn: each term and width is part of the protocol.
    /// Everything wraps, except that a unit's cooldown sum fails on overflow.
    int CalculateHash() const;
    /// The same terms, unit by unit in setup order.
    std::vector<UnitHashInputs> HashInputs() const;
};

} // namespace tolvaris
