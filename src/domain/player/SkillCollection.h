#pragma once

#include "domain/Forward.h"

#include <string>

namespace tolvaris {

/// A hero's active skills in their arranged order. Skills with one base skill are a family and replace each other.
struct SkillCollection {
    Id<SkillCollection> id;
    std::string name;
    std::vector<Id<CombatSkillBlueprint>> skills;

    /// Appends the skill and drops the member of its family, if there is one.
    void AddSkill(Id<CombatSkillBlueprint> skillId, const IBlueprintProvider& blueprintProvider);
    /// As `AddSkill`, but changes nothing and answers false when the family has no member here.
    bool TryReplaceCurrentSkillWithSameBaseSkill(Id<CombatSkillBlueprint> skillId,
                                                 const IBlueprintProvider& blueprintProvider);
    /// Replaces the list, unless a family occurs twice in the new one.
    bool UpdateSkills(const std::vector<Id<CombatSkillBlueprint>>& newSkills,
                      const IBlueprintProvider& blueprintProvider);
};

/// The level a hero has reached in one skill.
struct SkillProgression {
    int level = 0;
    Id<CombatSkillBlueprint> skillId;
    std::int64_t heroId = 0;
};

} // namespace tolvaris
