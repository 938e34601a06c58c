/*
 * Decides which skills a hero has and which of them are active on a wheel of limited slices.
 * Available skills are derived anew on each call from class, hero level, bought levels and worn
 * items, and are not stored. Only hero.skillLevels and hero.activeSkills persist, so a change in
 * what the hero wears can leave the wheel out of step until DropLostSkills or FillWheel runs.
 */
#include "sandbox/rules/Skills.h"

#include "protocol/Conversions.h"
#include "sandbox/Lists.h"
#include "sandbox/rules/Rewards.h"

namespace tolvaris::sandbox {
namespace {

constexpr int wheelSlices = 8;

// A skill without an entry is at level 1, so only bought upgrades need to be stored.
int LevelOf(const HeroRecord& hero, Id<CombatSkillBlueprint> baseSkillId) {
    const SkillProgression* bought = FindBy(hero.skillLevels, &SkillProgression::skillId, baseSkillId);
    return bought ? bought->level : 1;
}

BlueprintList<HeroSkillBlueprint> UnlockedSkills(const Realm& realm, const HeroRecord& hero) {
    BlueprintList<HeroSkillBlueprint> skills = realm.data.GetHeroSkills(hero.heroClass);
    std::erase_if(skills, [&](const auto& skill) { return skill->unlockLevel > hero.Level(); });
    return skills;
}

} // namespace

std::vector<Id<CombatSkillBlueprint>> AvailableSkills(const Realm& realm, const HeroRecord& hero) {
    std::vector<Id<CombatSkillBlueprint>> available;
    for (const auto& skill : UnlockedSkills(realm, hero))
        if (skill->level == LevelOf(hero, skill->baseSkillId))
            available.push_back(skill->skillId);
    for (const Guid worn : hero.equipped)
        if (const auto skill = realm.data.Get(hero.Item(worn).blueprintId)->skillId;
            skill != 0 && !Contains(available, skill))
            available.push_back(skill);
    return available;
}

void FillWheel(const Realm& realm, HeroRecord& hero) {
    hero.activeSkills.skills.clear();
    int freeSlices = wheelSlices;
    for (const auto skill : AvailableSkills(realm, hero)) {
        // A skill that is too wide is passed over, and later ones may still fit. Widths of 4, 3, 2
        // and 1 fill the wheel with 4, 3 and 1.
        if (const int slices = realm.Get(skill)->sliceCount; slices <= freeSlices) {
            hero.activeSkills.skills.push_back(skill);
            freeSlices -= slices;
        }
    }
}

// Keeps the order of the remaining skills and leaves the freed slices empty.
void DropLostSkills(const Realm& realm, HeroRecord& hero) {
    const auto available = AvailableSkills(realm, hero);
    std::erase_if(hero.activeSkills.skills, [&](auto skill) { return !Contains(available, skill); });
}

SkillCollectionDto GetActiveSkills(const Realm&, const HeroRecord& hero) {
    return ToDto(hero.activeSkills);
}

std::vector<SkillProgressionDto> GetSkillLevels(const Realm&, const HeroRecord& hero) {
    return ToDto(hero.skillLevels);
}

SkillCollectionDto UpdateActiveSkills(Realm& realm, HeroRecord& hero,
                                      const std::vector<Id<CombatSkillBlueprint>>& skills) {
    auto unused = AvailableSkills(realm, hero);
    int slices = 0;
    for (const auto skill : skills) {
        // Each skill is struck off once used, so a skill listed twice is refused the second time.
        Require(std::erase(unused, skill) > 0, "The hero does not have that skill.");
        slices += realm.Get(skill)->sliceCount;
    }
    Require(slices <= wheelSlices, "The skills do not fit on the wheel.");
    Require(hero.activeSkills.UpdateSkills(skills, realm.data), "Only one level of a skill can be active.");
    return ToDto(hero.activeSkills);
}

SkillUpgradeResultDto PurchaseSkillUpgrade(Realm& realm, HeroRecord& hero, Id<CombatSkillBlueprint> baseSkillId,
                                           int targetLevel) {
    // Levels are bought one at a time: a skill never upgraded accepts only 2 as its target.
    Require(targetLevel == LevelOf(hero, baseSkillId) + 1, "That is not the skill's next level.");
    const auto unlocked = UnlockedSkills(realm, hero);
    const auto levelOfSkill = [&](int level) {
        const auto found = std::ranges::find_if(
            unlocked, [&](const auto& skill) { return skill->baseSkillId == baseSkillId && skill->level == level; });
        Require(found != unlocked.end(), "That upgrade is not unlocked.");
        return *found;
    };
    const HeroSkillBlueprint& upgrade = *levelOfSkill(targetLevel);
    // The price stands on the level being left, not on the one being reached, so both entries must
    // be found among the unlocked skills.
    const HeroSkillBlueprint& current = *levelOfSkill(targetLevel - 1);

    // Paid before the level is recorded, so a hero who cannot pay does not get the upgrade.
    const AppliedReward paid = Charge(realm, hero,
                                      {current.upgradeCurrencyCostIds, current.upgradeCurrencyCostAmount,
                                       current.upgradeStackItemCostIds, current.upgradeStackItemCostAmount});
    const SkillProgression reached{targetLevel, baseSkillId, hero.id};
    Put(hero.skillLevels, &SkillProgression::skillId, reached);
    // The old level is no longer available after the purchase, so a wheel that shows it has to
    // switch to the new one.
    hero.activeSkills.TryReplaceCurrentSkillWithSameBaseSkill(upgrade.skillId, realm.data);
    return {ToDto(paid), ToDto(reached), ToDto(hero.activeSkills)};
}

} // namespace tolvaris::sandbox
