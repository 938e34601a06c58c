/*
 * Adds up the wheel slices that skills take, tests whether one more fits, and finds a skill in a
 * list.
 */
#include "game/hero/skills/Loadout.h"

#include "core/Arithmetic.h"
#include "domain/Blueprints.h"

namespace tolvaris {

int Loadout::UsedSlices(const ISkillsManager::SkillList& activeSkills) {
    int used = 0;
    for (const SkillPtr& skill : activeSkills)
        used = WrapAdd(used, skill->sliceCount);
    return used;
}

bool Loadout::SkillEquippable(const ISkillsManager::SkillList& activeSkills, const CombatSkillBlueprint& skill) {
    // The sum is 64-bit so that a large sliceCount cannot overflow it. With 6 slices used, 2 more
    // fit and 3 do not.
    return std::int64_t{UsedSlices(activeSkills)} + skill.sliceCount <= wheelSlices;
}

bool Loadout::Contains(const ISkillsManager::SkillList& skills, const CombatSkillBlueprint& skill) {
    return std::ranges::any_of(skills, [&](const SkillPtr& other) { return other->id == skill.id; });
}

} // namespace tolvaris
