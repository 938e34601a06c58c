#pragma once

#include "combat/CombatUnit.h"
#include "combat/operations/CombatOperation.h"

#include <cstdint>
#include <memory>

namespace tolvaris {

/// Puts a new buff on a unit. It has no children.
class ApplyBuff final : public CombatOperation {
public:
    ApplyBuff(BlueprintPtr<CombatBuffBlueprint> buffBlueprint, CombatUnit& target, const CombatUnit& source,
              const CombatSkill& skill, int logicIndex);

    BlueprintPtr<CombatBuffBlueprint> buffBlueprint;
    CombatUnit* target;
    const CombatUnit* source;
    const CombatSkill* skill;
    BuffOutcome outcome;
    int logicIndex;

    void Apply() override;
    std::string_view TypeName() const override { return "ApplyBuff"; }
};

/// One call of a hook of a buff that a unit already carries.
class BuffHookOperation : public CombatOperation {
public:
    explicit BuffHookOperation(std::shared_ptr<CombatBuff> buff) : buff(std::move(buff)) {}

    std::shared_ptr<CombatBuff> buff; ///< Stays valid after the buff has expired.
    BuffOutcome outcome;
    BuffLogicOutput logicReturn = BuffLogicOutput::None;
};

/// Refreshes a buff, between two `Wait`s. The buff keeps the source that applied it first.
class ReapplyBuff final : public BuffHookOperation {
public:
    using BuffHookOperation::BuffHookOperation;

    void Apply() override;
    std::string_view TypeName() const override { return "ReapplyBuff"; }
};

/// Applies, between two `Wait`s, a buff that reached its carrier unapplied. Skills apply theirs at once.
class BuffOnApply final : public BuffHookOperation {
public:
    using BuffHookOperation::BuffHookOperation;

    void Apply() override;
    std::string_view TypeName() const override { return "BuffOnApply"; }
};

/// The carrier's turn begins. Followed by a `Wait` child.
class BuffOnTurnBegin final : public BuffHookOperation {
public:
    using BuffHookOperation::BuffHookOperation;

    void Apply() override;
    std::string_view TypeName() const override { return "BuffOnTurnBegin"; }
};

/// The carrier's turn ends. Followed by a `Wait` child.
class BuffOnTurnEnd final : public BuffHookOperation {
public:
    using BuffHookOperation::BuffHookOperation;

    void Apply() override;
    std::string_view TypeName() const override { return "BuffOnTurnEnd"; }
};

/// The buff has run out and is about to be removed. Followed by a `Wait` child.
class BuffOnExpire final : public BuffHookOperation {
public:
    using BuffHookOperation::BuffHookOperation;

    void Apply() override;
    std::string_view TypeName() const override { return "BuffOnExpire"; }
};

/// The carrier is about to use a skill.
class BuffOnBeforeUseSkill final : public BuffHookOperation {
public:
    BuffOnBeforeUseSkill(std::shared_ptr<CombatBuff> buff, const CombatSkill& skill)
        : BuffHookOperation(std::move(buff)), skill(&skill) {}

    const CombatSkill* skill;

    void Apply() override;
    std::string_view TypeName() const override { return "BuffOnBeforeUseSkill"; }
};

/// The carrier has used a skill.
class BuffOnAfterUseSkill final : public BuffHookOperation {
public:
    BuffOnAfterUseSkill(std::shared_ptr<CombatBuff> buff, const CombatSkill& skill)
        : BuffHookOperation(std::move(buff)), skill(&skill) {}

    const CombatSkill* skill;

    void Apply() override;
    std::string_view TypeName() const override { return "BuffOnAfterUseSkill"; }
};

} // namespace tolvaris
