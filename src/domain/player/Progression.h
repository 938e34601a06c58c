#pragma once

#include "domain/Enums.h"
#include "domain/Forward.h"

namespace tolvaris {

/// Where a hero stands on one track.
struct Progression {
    std::int64_t heroId = 0;
    ProgressionType type = ProgressionType::Invalid;
    int level = 0;
    /// The progress within the level.
    int value = 0;
    bool locked = false;

    /// Whether the level rose. It rises once a call at most; the surplus stays in `value`.
    bool AddAmount(const IBlueprintProvider& blueprintProvider, int amount);

    /// Level and value packed into one score.
    std::int64_t ToLeaderboardValue() const;
    static int LevelFromLeaderboardValue(std::int64_t score);
    static int ValueFromLeaderboardValue(std::int64_t score);

    bool operator==(const Progression&) const = default;
};

} // namespace tolvaris
