#pragma once

#include "combat/CombatState.h"

namespace tolvaris {

/// A fight still undecided after this many turns ends there, without a winner.
inline constexpr int maxTurns = 100;

/// Whether a fight plays no further turn: one side is wiped out, both are, or the turns have run out.
/// Every turn played before that adds to `totalTurns`, so playing until this holds gives the server's hashes.
inline bool IsFightOver(const CombatState& state) {
    return state.isDone || state.totalTurns >= maxTurns;
}

} // namespace tolvaris
