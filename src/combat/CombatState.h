#pragma once

#include "combat/CombatUnit.h"

#include <cstdint>
#include <vector>

namespace tolvaris {

/// A fight as a whole.
struct CombatState {
    std::vector<CombatUnit> units; ///< In setup order. Dead units stay, so a unit's address never changes.
    bool isDone = false;
    CombatTeam winner = CombatTeam::None; ///< Stays `None` when both sides died.
    int totalTurns = 0;
    std::vector<int> turnHash; ///< One entry per played turn.

    /// The value that is compared with the server's after every turn: each term and width is part of the protocol.
    /// Everything wraps, except that a unit's cooldown sum fails on overflow.
    int CalculateHash() const;
};

} // namespace tolvaris
