/*
 * Finds and reports the first turn at which a replay's hashes part from the server's.
 * IsCombatTurnHashValid drives it: FindTurnHashDesync compares the lists, ToString and
 * DescribeHashInputs put the result into words, and the verdict goes to both the log and the
 * caller. A mismatch is returned as false, not thrown.
 */
#include "combat/TurnHashCheck.h"

#include "core/Log.h"

#include <algorithm>

namespace tolvaris {
namespace {

std::string HashOrNone(std::optional<int> hash) {
    return hash ? std::to_string(*hash) : "none";
}

std::optional<int> HashAt(std::span<const int> hashes, std::size_t turn) {
    return turn < hashes.size() ? std::optional(hashes[turn]) : std::nullopt;
}

void LogHashInputs([[maybe_unused]] const CombatState& replay, [[maybe_unused]] int turn) {
#ifndef NDEBUG
    // A turn that the replay never reached has no recorded inputs, so nothing is logged for it.
    if (turn < std::ssize(replay.turnHashInputs)) {
        Log::Warning("[CombatHash] Turn {} of the replay hashed {}", turn,
                     DescribeHashInputs(replay, replay.turnHashInputs[turn]));
    }
#endif
}

} // namespace

std::optional<TurnHashDesync> FindTurnHashDesync(std::span<const int> validHash, std::span<const int> simulatedHash) {
    // The search ends at the first difference or at the end of the shorter list. For 5, 7, 9
    // against 5, 7 it stops at turn 2, with 9 expected and none simulated; for 5, 7 against 5, 8
    // it stops at turn 1.
    const auto [expected, simulated] = std::ranges::mismatch(validHash, simulatedHash);
    if (expected == validHash.end() && simulated == simulatedHash.end())
        return std::nullopt;
    const auto turn = static_cast<std::size_t>(expected - validHash.begin());
    return TurnHashDesync{static_cast<int>(turn), HashAt(validHash, turn), HashAt(simulatedHash, turn)};
}

std::string ToString(const TurnHashDesync& desync) {
    return fmt::format("turn {}: Expected {}, was {}", desync.turn, HashOrNone(desync.expected),
                       HashOrNone(desync.simulated));
}

std::string DescribeHashInputs(const CombatState& state, std::span<const UnitHashInputs> inputs) {
    std::string text;
    for (const UnitHashInputs& unit : inputs) {
        // A unit whose id is not in the state is still printed, with "?" for its name.
        const auto named = std::ranges::find(state.units, unit.unitId, &CombatUnit::id);
        fmt::format_to(std::back_inserter(text),
                       "{}{}#{}(health {}, speed {}, power {}, attack {}, stats {}, current health {}, initiative {}, "
                       "wheel {}, cooldowns {})",
                       text.empty() ? "" : ", ", named == state.units.end() ? "?" : named->config->name, unit.unitId,
                       unit.health, unit.speed, unit.power, unit.attack, unit.statsHashCode, unit.currentHealth,
                       unit.initiative, unit.skillWheelSize, unit.cooldownSum);
    }
    return text;
}

bool IsCombatTurnHashValid(std::span<const int> validHash, const CombatState& replay) {
    const std::span<const int> simulatedHash = replay.turnHash;
    const std::optional<TurnHashDesync> desync = FindTurnHashDesync(validHash, simulatedHash);
    if (!desync) {
        Log::Info("[CombatHash] Valid hash");
        return true;
    }
    if (validHash.size() != simulatedHash.size()) {
        Log::Warning("[CombatHash] Different turn count: Expected {}, was {}", validHash.size(), simulatedHash.size());
        Log::Warning("[CombatHash] First differing {}", ToString(*desync));
    } else {
        // With equal lengths the differing turn exists in both lists, so both optionals hold a
        // value here.
        Log::Warning("[CombatHash] Hash mismatch during turn {}: Expected {}, was {}", desync->turn, *desync->expected,
                     *desync->simulated);
    }
    LogHashInputs(replay, desync->turn);
    Log::Error("[CombatHash] Combat was not correctly simulated! Hash mismatch");
    return false;
}

} // namespace tolvaris
