#pragma once

#include "protocol/records/RewardDtos.h"
#include "sandbox/Realm.h"

namespace tolvaris::sandbox {

/// The id of what a placed object holds now. Refuses one that is between spawns or holds something else.
std::int64_t ContentOf(const Realm& realm, Id<WorldObjectInstanceBlueprint> instanceId,
                       WorldObjectContentType expected);

/// As `ContentOf`, and refuses an encounter that has not yet come back for this hero.
BlueprintPtr<EnemyEncounterBlueprint> EncounterAt(const Realm& realm, const HeroRecord& hero,
                                                  Id<WorldObjectInstanceBlueprint> instanceId);

ConsumeGatherOutcomeDto ConsumeGather(Realm& realm, HeroRecord& hero, Id<WorldObjectInstanceBlueprint> instanceId,
                                      Id<GatherBlueprint> gatherId);

std::vector<DefeatedEncounterLogEntryDto> GetDefeatedEncounterLogs(const Realm& realm, const HeroRecord& hero,
                                                                   DateTime from, DateTime to);
std::vector<ConsumedGatherLogEntryDto> GetConsumedGatherLogs(const Realm& realm, const HeroRecord& hero);

} // namespace tolvaris::sandbox
