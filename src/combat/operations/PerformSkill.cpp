/*
 * Plays one skill use from the hooks before it to the hooks after it. Each logic step first
 * selects its targets, then acts on them with the attack rolls of its group. Target lists gather
 * in `targetStack`, where later steps look up whom earlier ones chose.
 */
#include "combat/operations/PerformSkill.h"

#include "combat/CombatContext.h"
#include "combat/operations/ApplyBuffSkill.h"
#include "combat/operations/BuffOperations.h"
#include "combat/operations/DirectDamageSkill.h"

namespace tolvaris {

template <class Hook>
void PerformSkill::PerformHooks() {
    for (const auto& buff : sourceUnit->buffs)
        if (buff->state.isApplied)
            Perform<Hook>(buff, *skill);
}

void PerformSkill::Apply() {
    PerformHooks<BuffOnBeforeUseSkill>();
    PerformSteps();
    // Set even if no target was hit, and ahead of the after-use hooks, which therefore see the new
    // timer.
    skill->state.cooldownTimer = skill->config->blueprint->cooldown;
    PerformHooks<BuffOnAfterUseSkill>();
}

void PerformSkill::PerformSteps() {
    std::vector<TargetAttackDetails> groupRolls;
    targetStack.targets.reserve(skill->config->logics.size());
    int index = 0;
    for (const auto& logic : skill->config->logics) {
        const auto& targets = Perform<SelectTargets>(*sourceUnit, targetStack, logic->targeting).targets;
        // Steps of a group share one set of rolls. If only the third step starts a group, rolls
        // are made at steps one and three, and step two reuses the first.
        if (index == 0 || logic->startGroup)
            groupRolls = context->RollAttackDetailsList(*sourceUnit, targets, *logic);
        if (logic->logic == SkillLogic::DirectDamage)
            skillOperations.push_back(&Perform<DirectDamageSkill>(*sourceUnit, targetStack, *skill, index, groupRolls));
        else if (logic->logic == SkillLogic::ApplyBuff)
            skillOperations.push_back(&Perform<ApplyBuffSkill>(*sourceUnit, targetStack, *skill, index, groupRolls));
        ++index;
    }
}

} // namespace tolvaris
