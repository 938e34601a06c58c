#pragma once

#include "protocol/records/RewardDtos.h"
#include "sandbox/Realm.h"

namespace tolvaris::sandbox {

/// The unlocked class skills at the levels bought, then the skills of worn items.
std::vector<Id<CombatSkillBlueprint>> AvailableSkills(const Realm& realm, const HeroRecord& hero);
/// Makes the available skills active, as far as they fit on the wheel.
void FillWheel(const Realm& realm, HeroRecord& hero);
/// Takes off the wheel what is no longer available.
void DropLostSkills(const Realm& realm, HeroRecord& hero);

SkillCollectionDto GetActiveSkills(const Realm& realm, const HeroRecord& hero);
std::vector<SkillProgressionDto> GetSkillLevels(const Realm& realm, const HeroRecord& hero);

/// The skills must be available and fit on the wheel.
SkillCollectionDto UpdateActiveSkills(Realm& realm, HeroRecord& hero,
                                      const std::vector<Id<CombatSkillBlueprint>>& skills);
SkillUpgradeResultDto PurchaseSkillUpgrade(Realm& realm, HeroRecord& hero, Id<CombatSkillBlueprint> baseSkillId,
                                           int targetLevel);

} // namespace tolvaris::sandbox
