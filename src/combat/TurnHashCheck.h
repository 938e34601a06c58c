#pragma once

#include "combat/CombatState.h"

#include <optional>
#include <span>
#include <string>

namespace tolvaris {

/// The first turn at which a replay parts from the server's fight.
struct TurnHashDesync {
    int turn = 0;                 ///< Counted from 0.
    std::optional<int> expected;  ///< The server's hash; none when its fight was over before that turn.
    std::optional<int> simulated; ///< The replay's hash; none when the replay stopped before that turn.

    friend bool operator==(const TurnHashDesync&, const TurnHashDesync&) = default;
};

/// None when both played the same turns to the same hashes, also when neither played any.
std::optional<TurnHashDesync> FindTurnHashDesync(std::span<const int> validHash, std::span<const int> simulatedHash);

/// "turn 3: Expected 17, was none".
std::string ToString(const TurnHashDesync& desync);

/// The units' inputs as "Hero#1(health 100, ...), Wolf#2(...)", with the names of the state's units.
std::string DescribeHashInputs(const CombatState& state, std::span<const UnitHashInputs> inputs);

/// Compares the replay's hashes with the server's (`validHash`) and logs the verdict and the first turn where they
/// part. A build with assertions also logs what went into the replay's hash of that turn.
bool IsCombatTurnHashValid(std::span<const int> validHash, const CombatState& replay);

} // namespace tolvaris
