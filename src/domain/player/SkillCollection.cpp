/*
 * Keeps a hero's skill list free of rival skills from one family. A family is not stored with the
 * skill but looked up in the hero skills of the provider each time. Adding goes through the
 * replacement first and appends only when that finds nothing to replace, while a whole new list is
 * checked before it is taken over.
 */
#include "domain/player/SkillCollection.h"

#include "domain/blueprints/BlueprintCollection.h"
#include "domain/blueprints/SkillBlueprints.h"
#include "domain/provider/IBlueprintProvider.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace tolvaris {

namespace {

using SkillId = Id<CombatSkillBlueprint>;

/// Absent for a skill that no class learns. 0 is a family like any other.
std::optional<SkillId> FamilyOf(SkillId skillId, const IBlueprintProvider& provider) {
    for (const auto& heroSkill : provider.Blueprints().heroSkills)
        if (heroSkill->skillId == skillId)
            return heroSkill->baseSkillId;
    return std::nullopt;
}

} // namespace

void SkillCollection::AddSkill(SkillId skillId, const IBlueprintProvider& blueprintProvider) {
    if (!TryReplaceCurrentSkillWithSameBaseSkill(skillId, blueprintProvider))
        skills.push_back(skillId);
}

bool SkillCollection::TryReplaceCurrentSkillWithSameBaseSkill(SkillId skillId,
                                                              const IBlueprintProvider& blueprintProvider) {
    const auto family = FamilyOf(skillId, blueprintProvider);
    if (!family)
        return false;
    // Skills without a family project to an empty optional and cannot match, since `family` holds
    // a value here.
    const auto member =
        std::ranges::find(skills, family, [&](SkillId skill) { return FamilyOf(skill, blueprintProvider); });
    if (member == skills.end() || *member == 0)
        return false;
    // The newcomer goes to the end, not into the freed place.
    skills.erase(member);
    skills.push_back(skillId);
    return true;
}

bool SkillCollection::UpdateSkills(const std::vector<SkillId>& newSkills, const IBlueprintProvider& blueprintProvider) {
    std::unordered_set<SkillId> families;
    for (const SkillId skill : newSkills) {
        // Skills without a family count as 0, which may repeat.
        const SkillId family = FamilyOf(skill, blueprintProvider).value_or(SkillId{});
        if (family != 0 && !families.insert(family).second)
            return false;
    }
    skills = newSkills;
    return true;
}

} // namespace tolvaris
