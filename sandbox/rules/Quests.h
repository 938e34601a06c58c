#pragma once

#include "protocol/records/RewardDtos.h"
#include "sandbox/Realm.h"

namespace tolvaris::sandbox {

QuestStateCollectionDto GetQuestState(const Realm& realm, const HeroRecord& hero);

bool CanAcceptQuest(const Realm& realm, const HeroRecord& hero, const QuestBlueprint& quest);
/// An objective that already holds, such as being in an area, starts done.
QuestStateDto AcceptQuest(Realm& realm, HeroRecord& hero, Id<QuestBlueprint> questId);
void AbandonQuest(Realm& realm, HeroRecord& hero, Id<QuestBlueprint> questId);
QuestRewardDto ClaimQuest(Realm& realm, HeroRecord& hero, Id<QuestBlueprint> questId);

/// Takes the client's word for talking and travelling only; kills and items are counted here.
QuestStateDto ProgressQuest(Realm& realm, HeroRecord& hero, Id<QuestBlueprint> questId,
                            const std::vector<int>& progress);

/// Counts the mobs of beaten encounters, and rolls for the quest items that they drop.
std::vector<QuestStateUpdate> CountVictories(const Realm& realm, HeroRecord& hero,
                                             const std::vector<Victory>& victories, SeededRandom& random);
/// Counts one use of a gather object towards the objectives that it serves.
std::vector<QuestStateUpdate> CountGathering(const Realm& realm, HeroRecord& hero, const GatherBlueprint& gather);

} // namespace tolvaris::sandbox
