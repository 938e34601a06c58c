#pragma once

#include "combat/operations/SkillCombatOperationBase.h"

#include <vector>

namespace tolvaris {

/// One skill use. Its children: a `BuffOnBeforeUseSkill` per buff; per logic step a `SelectTargets` and, unless the
/// step does nothing, a `DirectDamageSkill` or `ApplyBuffSkill`; a `BuffOnAfterUseSkill` per buff.
class PerformSkill final : public CombatOperation {
public:
    PerformSkill(CombatUnit& sourceUnit, CombatSkill& skill) : sourceUnit(&sourceUnit), skill(&skill) {}

    CombatUnit* sourceUnit;
    CombatTargetStack targetStack;
    CombatSkill* skill;
    std::vector<const SkillCombatOperationBase*> skillOperations; ///< The steps among the children, in order.

    void Apply() override;
    std::string_view TypeName() const override { return "PerformSkill"; }

private:
    template <class Hook>
    void PerformHooks();
    void PerformSteps();
};

} // namespace tolvaris
