#pragma once

// `ToDomain(dto)` and `ToDto(record)` for game data. No value is checked: that is validation's work.

#include "domain/blueprints/BlueprintCollection.h"
#include "protocol/ConversionGroups.h"
#include "protocol/records/BlueprintCollectionDto.h"

namespace tolvaris {

struct CombatModifierStats;

TOLVARIS_CONVERSIONS(StatsExtensions, Stats, StatsDto)
TOLVARIS_CONVERSIONS(CombatStatsExtensions, CombatModifierStats, CombatModifierStatsDto)

#define TOLVARIS_DECLARE(Record, list) TOLVARIS_CONVERSIONS(Record##Extensions, Record, Record##Dto)
TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_DECLARE)
#undef TOLVARIS_DECLARE

/// One absent list or embedded record fails the whole collection, with an ArgumentError that says where it is.
TOLVARIS_CONVERSIONS(BlueprintCollectionExtensions, BlueprintCollection, BlueprintCollectionDto)

} // namespace tolvaris
