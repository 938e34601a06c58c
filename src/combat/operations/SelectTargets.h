#pragma once

#include "combat/CombatUnit.h"
#include "combat/operations/CombatOperation.h"

#include <vector>

namespace tolvaris {

/// The targets of each logic step of one skill use, so that later steps can repeat or avoid them.
struct CombatTargetStack {
    std::vector<std::vector<CombatUnit*>> targets; ///< Entry i belongs to logic step i.

    bool LastContains(const CombatUnit& unit) const;
    bool AnyContains(const CombatUnit& unit) const;
};

/// Picks the living targets of one logic step and pushes them onto the stack. Fails for an unknown targeting.
class SelectTargets final : public CombatOperation {
public:
    SelectTargets(const CombatUnit& sourceUnit, CombatTargetStack& targetStack, TargetingLogic targeting)
        : sourceUnit(sourceUnit), targeting(targeting), targetStack(targetStack) {}

    std::vector<CombatUnit*> targets; ///< In unit order.

    void Apply() override;
    std::string_view TypeName() const override { return "SelectTargets"; }

private:
    const CombatUnit& sourceUnit;
    TargetingLogic targeting;
    CombatTargetStack& targetStack;
};

} // namespace tolvaris
