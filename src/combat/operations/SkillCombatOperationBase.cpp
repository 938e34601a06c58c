/*
 * Gives the logic steps of a skill their common lookups. The one logicIndex picks both the step's
 * record in the skill and its entry on the target stack, so the step's targets must be on the
 * stack before Targets is called. Hit details come from the group's earlier rolls where the target
 * has one.
 */
#include "combat/operations/SkillCombatOperationBase.h"

#include "combat/CombatContext.h"
#include "core/Errors.h"

#include <fmt/format.h>

namespace tolvaris {

SkillCombatOperationBase::SkillCombatOperationBase(CombatUnit& sourceUnit, const CombatTargetStack& targetStack,
                                                   const CombatSkill& skill, int logicIndex,
                                                   std::vector<TargetAttackDetails> groupRootDetails)
    : sourceUnit(&sourceUnit), targetStack(&targetStack), skill(&skill), logicIndex(logicIndex),
      groupRootDetails(std::move(groupRootDetails)) {}

const CombatSkillLogicBlueprint& SkillCombatOperationBase::Logic() const {
    return *At(skill->config->logics, logicIndex);
}

const std::vector<CombatUnit*>& SkillCombatOperationBase::Targets() const {
    return At(targetStack->targets, logicIndex);
}

AttackDetails SkillCombatOperationBase::GetAttackDetailsForTarget(const CombatUnit& targetUnit) {
    for (const auto& [unit, details] : groupRootDetails)
        if (unit->id == targetUnit.id)
            return details;
    // The search starts at this step itself and goes back: with groups starting at steps 0 and 2,
    // step 3 rolls with the record of step 2. The roll is not added to groupRootDetails.
    for (int i = logicIndex; i >= 0; --i)
        if (const auto& logic = At(skill->config->logics, i); logic->startGroup)
            return context->RollAttackDetails(*sourceUnit, targetUnit, *logic);
    return AttackDetails::None;
}

std::string SkillCombatOperationBase::DescribeUse(const std::vector<std::string>& targetTexts) const {
    return fmt::format("{} uses {} on {}", sourceUnit->config->name, skill->config->blueprint->name,
                       fmt::join(targetTexts, ", "));
}

} // namespace tolvaris
