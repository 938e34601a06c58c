/*
 * Runs the hooks of a buff's logic and turns their effect on the carrier's health into a
 * `BuffOutcome`. Each operation goes through `CallHook`, which points the shared logic object at
 * the buff and compares health before and after the hook. `ApplyBuff` alone creates the buff; the
 * others work on one that exists. They differ in where they place `Wait` children and in whether
 * `logicOutput` is filled beside `logicReturn`.
 */
#include "combat/operations/BuffOperations.h"

#include "combat/CombatContext.h"
#include "combat/PowerValues.h"
#include "combat/buffs/CombatBuffLogicBase.h"
#include "core/Arithmetic.h"
#include "core/Errors.h"

#include <algorithm>
#include <functional>

namespace tolvaris {
namespace {

/// Calls a hook of the buff's logic and records in `outcome` what it did to the carrier.
template <class Hook, class... Args>
BuffLogicOutput CallHook(CombatContext& context, CombatBuff& buff, BuffOutcome& outcome, Hook hook,
                         const Args&... args) {
    CombatBuffLogicBase& logic = context.GetBuffLogic(buff.config.blueprint->logic);
    logic.Initialize(context, buff);

    // A reference, so the hook's own changes show through it. With 30 health, a hook that takes 50
    // leaves -20, which is raised to 0 and recorded as 30 damage; healing to 45 records -15.
    int& health = buff.state.GetTarget().state.health;
    const int before = health;
    const BuffLogicOutput output = std::invoke(hook, logic, args...);
    health = std::max(health, 0);

    outcome.cachedState = buff.state;
    outcome.blueprint = buff.config.blueprint;
    outcome.damage = WrapSub(before, health);
    outcome.killedTarget = health <= 0;
    return output;
}

void ApplyBetweenWaits(BuffHookOperation& op, BuffLogicOutput (CombatBuffLogicBase::*hook)()) {
    op.Perform<Wait>();
    // Set before the hook, so that the hook and the cached state both see an applied buff.
    // `remainingTurns` is left alone here; a refresh has to come from the hook.
    op.buff->state.isApplied = true;
    op.logicReturn = CallHook(*op.context, *op.buff, op.outcome, hook);
    op.outcome.logicOutput = op.logicReturn;
    op.Perform<Wait>();
}

} // namespace

ApplyBuff::ApplyBuff(BlueprintPtr<CombatBuffBlueprint> buffBlueprint, CombatUnit& target, const CombatUnit& source,
                     const CombatSkill& skill, int logicIndex)
    : buffBlueprint(std::move(buffBlueprint)), target(&target), source(&source), skill(&skill), logicIndex(logicIndex) {
}

void ApplyBuff::Apply() {
    CombatBuffState state(*target, *source);
    // Integer division drops what is below a thousand: 2750 becomes 2000 and 999 becomes 0.
    state.applyStrength = PowerValue(*At(skill->config->logics, logicIndex), 0) / 1000 * 1000;
    state.remainingTurns = buffBlueprint->duration;
    state.isApplied = true;

    // An unknown logic must fail before the target carries the buff.
    context->GetBuffLogic(buffBlueprint->logic);

    // The buff is on the carrier before `OnApply` runs, and as a heap object it keeps its address
    // if the list grows.
    CombatBuff& buff = *target->buffs.emplace_back(std::make_shared<CombatBuff>(CombatBuff{{buffBlueprint}, state}));
    outcome.logicOutput = CallHook(*context, buff, outcome, &CombatBuffLogicBase::OnApply);
}

void ReapplyBuff::Apply() {
    ApplyBetweenWaits(*this, &CombatBuffLogicBase::OnReapply);
}

void BuffOnApply::Apply() {
    ApplyBetweenWaits(*this, &CombatBuffLogicBase::OnApply);
}

void BuffOnTurnBegin::Apply() {
    // `outcome.logicOutput` stays `None` here, so a `TurnSkip` must be read from `logicReturn`.
    logicReturn = CallHook(*context, *buff, outcome, &CombatBuffLogicBase::OnTurnBegin);
    Perform<Wait>();
}

void BuffOnTurnEnd::Apply() {
    logicReturn = CallHook(*context, *buff, outcome, &CombatBuffLogicBase::OnTurnEnd);
    Perform<Wait>();
}

void BuffOnExpire::Apply() {
    logicReturn = CallHook(*context, *buff, outcome, &CombatBuffLogicBase::OnExpire);
    Perform<Wait>();
}

void BuffOnBeforeUseSkill::Apply() {
    logicReturn = CallHook(*context, *buff, outcome, &CombatBuffLogicBase::OnBeforePerformSkill, *skill);
}

void BuffOnAfterUseSkill::Apply() {
    logicReturn = CallHook(*context, *buff, outcome, &CombatBuffLogicBase::OnAfterPerformSkill, *skill);
}

} // namespace tolvaris
