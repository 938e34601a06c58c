#pragma once

#include "core/Errors.h"
#include "domain/Enums.h"

namespace tolvaris {

struct BlueprintCollection;
class IBlueprintProvider;

/// Game data that the game cannot run on. Its text holds the first findings.
class GameDataError : public Error {
public:
    using Error::Error;
};

/// Throws GameDataError unless every record keeps its rules, each list that the game cannot do without holds records,
/// and the start position lies in a known zone. Every finding is logged first.
void RequireSoundGameData(const BlueprintCollection& collection);

/// Throws GameDataError unless `heroClass` is one that heroes have and the data knows its first level.
void RequirePlayableHeroClass(const IBlueprintProvider& provider, HeroClass heroClass);

} // namespace tolvaris
