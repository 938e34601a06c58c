#pragma once

#include "combat/CombatSetup.h"
#include "domain/provider/BlueprintProvider.h"

#include <functional>

namespace tolvaris {

struct RecordedFight {
    std::string name;
    /// Fails where the game data does not fit the fight.
    std::function<CombatSetup(const IBlueprintProvider&)> createSetup;
};

/// Game data and the fights to play with it; the README gives the format.
class FightFile {
public:
    /// A malformed text is an error that says where.
    explicit FightFile(std::string_view json);

    BlueprintProvider provider;
    std::vector<RecordedFight> fights;
};

} // namespace tolvaris
