// Plays every fight of a file and prints its outcome and turn hashes; see the README.

#include "combat/CombatRunner.h"
#include "core/Files.h"
#include "core/Text.h"
#include "domain/stats/StatsCalculator.h"
#include "tests/fights/FightFile.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

// Turns an exception into text, so that one fight that fails does not keep the others from being
// played.
std::string Replay(const RecordedFight& fight, const IBlueprintProvider& provider) {
    try {
        const StatsCalculator calculator(provider);
        const CombatEngine engine = CombatRunner::PerformFight(fight.createSetup(provider), calculator);
        const CombatState& state = engine.context->state;
        const CombatOutcome outcome = CombatRunner::ToOutcome(state.winner, CombatTeam::TeamOne);
        return fmt::format("{} {}", static_cast<int>(outcome), fmt::join(state.turnHash, " "));
    } catch (const std::exception& error) {
        // Line breaks become spaces to keep each fight on one line of output.
        return "error " + ReplaceAll(error.what(), "\n", " ");
    }
}

} // namespace
} // namespace tolvaris

int main(int argc, char** argv) {
    using namespace tolvaris;
    if (argc != 2) {
        fmt::print(stderr, "Usage: replay-fights FILE\n");
        return 2;
    }
    try {
        // Exit code 1 here means that the file could not be read or parsed. A fight that fails on
        // replay is just a line of output and leaves the code at 0.
        const FightFile file(ReadFile(argv[1]));
        for (const RecordedFight& fight : file.fights)
            fmt::print("{} {}\n", fight.name, Replay(fight, file.provider));
    } catch (const std::exception& error) {
        fmt::print(stderr, "Cannot replay {}: {}\n", argv[1], error.what());
        return 1;
    }
    // Output is buffered, so a failed write, as on a full disk, may show only at the flush.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
