#pragma once

#include "combat/AttackDetails.h"
#include "combat/CombatUnit.h"
#include "combat/operations/CombatOperation.h"

#include <vector>

namespace tolvaris {

/// Chooses the acting unit's skill. For a wheel unit its only child is the `Wait` during which the wheel spins.
class SelectSkill final : public CombatOperation {
public:
    explicit SelectSkill(CombatUnit& unit) : unit(&unit) {}

    CombatUnit* unit;
    /// The slice drawn, also when its skill was on cooldown. Wheel units only.
    const CombatWheelSlice* slice = nullptr;
    CombatSkill* selectedSkill = nullptr;
    bool usedFallbackToDefault = false;

    void Apply() override;
    std::string_view TypeName() const override { return "SelectSkill"; }

private:
    CombatSkill* Choose();
};

/// Turns the wheel on to the next slice of another skill. The presentation can play it; no rule creates it yet.
class SkipSkill final : public CombatOperation {
public:
    SkipSkill(CombatUnit& unit, const CombatSkill& skip) : unit(&unit), skip(&skip) {}

    CombatUnit* unit;
    const CombatWheelSlice* slice = nullptr;
    const CombatSkill* skip;
    CombatSkill* selectedSkill = nullptr;
    bool usedFallbackToDefault = false;
    std::vector<AttackOutcome> outcome;

    void Apply() override;
    std::string_view TypeName() const override { return "SkipSkill"; }

private:
    void FallBackToDefault();
};

} // namespace tolvaris
