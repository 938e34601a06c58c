#pragma once

#include "combat/operations/SkillCombatOperationBase.h"

#include <cstdint>

namespace tolvaris {

/// A step that damages each of its targets.
class DirectDamageSkill final : public SkillCombatOperationBase {
public:
    using SkillCombatOperationBase::SkillCombatOperationBase;

    /// A weapon speed of 3000 and no power rating give exactly `skillDamage`.
    static int GetDamageFromPower(const Stats& stats, int level, int skillDamage,
                                  const IStatsCalculator& statsCalculator);
    /// The step's first power value is its per-mille share of the weapon hit.
    static int GetDamageByAttack(const Stats& stats, int level, const CombatSkillLogicBlueprint& logic,
                                 int weaponDamage, const IStatsCalculator& statsCalculator);

    void Apply() override;
    std::string_view TypeName() const override { return "DirectDamageSkill"; }
    std::string ToString() const override;

private:
    AttackOutcome Hit(CombatUnit& target);
    int RollBaseDamage();
    int GetRawDamage(int baseDamage, const CombatUnit& target, bool critical) const;
};

} // namespace tolvaris
