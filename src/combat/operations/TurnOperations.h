#pragma once

#include "combat/CombatUnit.h"
#include "combat/operations/CombatOperation.h"

#include <cstdint>
#include <vector>

namespace tolvaris {

/// The root of a turn. Brackets mark what may be absent; `*` stands for one per buff.
///
///     AdvanceTime, Wait, SelectUnit
///     [PerformUnitTurn]
///         BuffOnTurnBegin*
///         [SelectSkill, PerformSkill]
///         ReduceCooldowns, Wait
///         BuffOnTurnEnd*
///     BuffOnExpire*
class PerformTurn final : public CombatOperation {
public:
    void Apply() override;
    std::string_view TypeName() const override { return "PerformTurn"; }
    /// Every unit with the health that this turn left it.
    std::string ToString() const override;

private:
    void Play();
    void SettleBuffs(CombatUnit& unit);

    std::vector<int> healthAfter;
};

struct InitiativeChange {
    const CombatUnit* unit = nullptr;
    int initiative = 0;
};

/// Moves time on until a unit's initiative has run out.
class AdvanceTime final : public CombatOperation {
public:
    /// The `steps` when no living unit gains initiative; all of them then become ready at once.
    static constexpr int noRateSteps = INT32_MAX;

    int steps = 0;                                   ///< Negative when bad stats give a unit a negative rate.
    std::vector<InitiativeChange> initiativeChanges; ///< Every living unit, changed or not.

    void Apply() override;
    std::string_view TypeName() const override { return "AdvanceTime"; }
};

/// Draws the acting unit among those that are ready.
class SelectUnit final : public CombatOperation {
public:
    std::int64_t selectedUnitId = 0; ///< 0 when nobody is ready.

    void Apply() override;
    std::string_view TypeName() const override { return "SelectUnit"; }
};

/// One unit's action. It ends after the turn-begin hooks when those kill the unit; a unit killed later finishes it.
class PerformUnitTurn final : public CombatOperation {
public:
    explicit PerformUnitTurn(std::int64_t unitId) : unitId(unitId) {}

    std::int64_t unitId;

    void Apply() override;
    std::string_view TypeName() const override { return "PerformUnitTurn"; }
};

/// Counts down every cooldown of a unit but that of the skill it has just used.
class ReduceCooldowns final : public CombatOperation {
public:
    ReduceCooldowns(CombatUnit& unit, const CombatSkill* skillUsedThisTurn)
        : unit(&unit), skillUsedThisTurn(skillUsedThisTurn) {}

    CombatUnit* unit;
    const CombatSkill* skillUsedThisTurn;          ///< Null when the turn was skipped.
    std::vector<const CombatSkill*> updatedSkills; ///< The used skill and those that counted down.

    void Apply() override;
    std::string_view TypeName() const override { return "ReduceCooldowns"; }
};

} // namespace tolvaris
