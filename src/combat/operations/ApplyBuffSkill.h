#pragma once

#include "combat/operations/SkillCombatOperationBase.h"

#include <vector>

namespace tolvaris {

/// A step that puts a buff on its targets. It has one `ApplyBuff` or `ReapplyBuff` child per target it reached.
class ApplyBuffSkill final : public SkillCombatOperationBase {
public:
    using SkillCombatOperationBase::SkillCombatOperationBase;

    std::vector<BuffOutcome> buffOutcome; ///< One per target, reached or not.

    void Apply() override;
    std::string_view TypeName() const override { return "ApplyBuffSkill"; }
    std::string ToString() const override;

private:
    BlueprintPtr<CombatBuffBlueprint> FindBuffBlueprint() const;
    BuffOutcome& Place(const BlueprintPtr<CombatBuffBlueprint>& blueprint, CombatUnit& target);
};

} // namespace tolvaris
