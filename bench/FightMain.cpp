// Plays the recorded fights on one core, each turn with its operation tree and hash.

#include "combat/CombatRunner.h"
#include "core/Files.h"
#include "domain/stats/StatsCalculator.h"
#include "tests/fights/FightFile.h"

#include <fmt/format.h>

#include <ctime>

int main() {
    using namespace tolvaris;
    constexpr double secondsToRun = 2;

    const FightFile file(ReadFile(TOLVARIS_SOURCE_DIR "/tests/fights/recorded/fights.json"));
    const StatsCalculator calculator(file.provider);
    std::vector<CombatSetup> setups;
    for (const RecordedFight& fight : file.fights)
        setups.push_back(fight.createSetup(file.provider));

    // Processor time, so that other work on the machine does not count.
    const std::clock_t start = std::clock();
    std::int64_t turns = 0;
    double seconds = 0;
    while (seconds < secondsToRun) {
        for (const CombatSetup& setup : setups)
            turns += CombatRunner::PerformFight(setup, calculator).context->state.totalTurns;
        seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }
    fmt::print("fight.turns_per_second {:.0f}\n", static_cast<double>(turns) / seconds);
}
