#pragma once

// The conversions of group fights, on the terms of those in Conversions.h.

#include "combat/GroupFight.h"
#include "combat/GroupFightOutcome.h"
#include "protocol/Conversions.h"

namespace tolvaris {

TOLVARIS_CONVERSIONS(CombatHeroUnitSetupExtensions, CombatHeroUnitSetup, CombatHeroUnitSetupDto)
TOLVARIS_CONVERSIONS(GroupFightExtensions, GroupFight, GroupFightDto)

/// A reward belongs to the hero at its position; one without a hero is an IndexOutOfRangeError.
TOLVARIS_CONVERSIONS(GroupFightOutcomeExtensions, GroupFightOutcome, GroupFightOutcomeDto)

} // namespace tolvaris
