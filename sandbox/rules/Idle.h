#pragma once

#include "protocol/records/RewardDtos.h"
#include "sandbox/Realm.h"

namespace tolvaris::sandbox {

/// Pays for the time since the hero stopped moving or was last paid. The part of a fight's interval that is left
/// over counts towards the next call.
IdleOutcomeDto ConsumeIdle(Realm& realm, HeroRecord& hero);

/// Buys idle time with gems or with a full Quick Idle charge. Refused where the hero has nothing to fight.
QuickIdleOutcomeDto QuickIdle(Realm& realm, HeroRecord& hero, Id<CurrencyBlueprint> currency);

} // namespace tolvaris::sandbox
