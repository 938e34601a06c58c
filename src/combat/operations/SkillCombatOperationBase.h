#pragma once

#include "combat/AttackDetails.h"
#include "combat/operations/SelectTargets.h"

#include <cstdint>
#include <vector>

namespace tolvaris {

/// One logic step of a skill use.
class SkillCombatOperationBase : public CombatOperation {
public:
    SkillCombatOperationBase(CombatUnit& sourceUnit, const CombatTargetStack& targetStack, const CombatSkill& skill,
                             int logicIndex, std::vector<TargetAttackDetails> groupRootDetails);

    CombatUnit* sourceUnit;
    const CombatTargetStack* targetStack;
    const CombatSkill* skill;
    int logicIndex;
    std::vector<AttackOutcome> outcome;                ///< One per target of a damage step; empty for a buff step.
    std::vector<TargetAttackDetails> groupRootDetails; ///< What the first step of this step's group rolled.

    /// The record of this step.
    const CombatSkillLogicBlueprint& Logic() const;
    const std::vector<CombatUnit*>& Targets() const;

protected:
    /// The group's roll for the target. A target that the group did not roll for gets a fresh roll with the nearest
    /// `startGroup` step's coefficients, and a plain hit when there is no such step.
    AttackDetails GetAttackDetailsForTarget(const CombatUnit& targetUnit);
    /// "Source uses Skill on a, b".
    std::string DescribeUse(const std::vector<std::string>& targetTexts) const;
};

} // namespace tolvaris
