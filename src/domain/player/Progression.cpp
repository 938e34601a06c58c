/*
 * Advances a hero along a track whose level costs come from the blueprints, and packs the standing
 * into one sortable score.
 */
#include "domain/player/Progression.h"

#include "domain/blueprints/ProgressionBlueprints.h"
#include "domain/provider/IBlueprintProvider.h"

namespace tolvaris {

namespace {

constexpr std::int64_t scorePerLevel = 10'000'000;

} // namespace

bool Progression::AddAmount(const IBlueprintProvider& blueprintProvider, int amount) {
    const int needed = blueprintProvider.GetProgression(type, level)->amountNeeded;
    value = WrapAdd(value, amount);
    if (value < needed)
        return false;

    level = WrapAdd(level, 1);
    const bool trackGoesOn = blueprintProvider.GetProgression(type, level)->amountNeeded != 0;
    // With 100 needed, 80 held and 50 added, 30 carries over; a new level that needs 0 ends the
    // track and drops it.
    value = trackGoesOn ? WrapSub(value, needed) : 0;
    return true;
}

std::int64_t Progression::ToLeaderboardValue() const {
    // Level 3 with value 250 gives 30000250.
    return level * scorePerLevel + value;
}

int Progression::LevelFromLeaderboardValue(std::int64_t score) {
    return static_cast<int>(score / scorePerLevel);
}

int Progression::ValueFromLeaderboardValue(std::int64_t score) {
    return static_cast<int>(score % scorePerLevel);
}

} // namespace tolvaris
