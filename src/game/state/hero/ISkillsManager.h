#pragma once

#include "core/ObservableList.h"
#include "domain/Forward.h"

namespace tolvaris {

struct SkillCollection;

/// The current hero's skills. A change shows at once, and is undone when the server refuses it.
class ISkillsManager {
public:
    using SkillList = ObservableList<BlueprintPtr<CombatSkillBlueprint>>;

    virtual ~ISkillsManager() = default;

    /// What the hero has equipped.
    virtual const SkillList& ActiveSkills() const = 0;
    virtual std::vector<Id<CombatSkillBlueprint>> ActiveSkillIds() const = 0;
    /// The unlocked class skills at their bought levels, then the skills of equipped items.
    virtual const SkillList& AvailableSkills() const = 0;

    /// Another level of the same skill gives way.
    virtual Task<> AddActiveSkill(BlueprintPtr<CombatSkillBlueprint> skill) = 0;
    virtual Task<> RemoveActiveSkill(BlueprintPtr<CombatSkillBlueprint> skill) = 0;
    virtual Task<> UpdateActiveSkills(BlueprintList<CombatSkillBlueprint> skills) = 0;
    /// Reloads the active skills and the bought levels. A failure keeps what was known.
    virtual Task<> Refresh() = 0;
    /// Buys the next level without testing the price. Answers that level's skill, or 0 when nothing was bought.
    virtual Task<Id<CombatSkillBlueprint>> UpgradeSkill(Id<CombatSkillBlueprint> skillId) = 0;

    /// The level after the bought one, whichever level `skillId` names; null when it is locked or there is none.
    virtual BlueprintPtr<HeroSkillBlueprint> GetNextAvailableSkillUpgrade(Id<CombatSkillBlueprint> skillId) const = 0;
    /// Null unless this is an unlocked skill of the hero's class.
    virtual BlueprintPtr<HeroSkillBlueprint> GetHeroSkill(Id<CombatSkillBlueprint> id) const = 0;
    /// Takes over the server's active skills.
    virtual void ApplyActiveSkillsChange(const SkillCollection& skillCollection) = 0;
    /// Whether the hero would not have this skill, at this level, without an item.
    virtual bool IsSkillFromItem(Id<CombatSkillBlueprint> id) const = 0;
    virtual void OnBlueprintsRefreshed() = 0;
};

} // namespace tolvaris
