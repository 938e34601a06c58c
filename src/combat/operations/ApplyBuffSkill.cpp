/*
 * Puts one buff on the targets that a skill step reaches and records an outcome for each target.
 * Avoided targets get a record without a child operation; the others go through `Place`, which
 * refreshes a buff the target already carries or adds a new one. The record is copied from the
 * child once the knock-back is known.
 */
#include "combat/operations/ApplyBuffSkill.h"

#include "combat/CombatContext.h"
#include "combat/CombatDataError.h"
#include "combat/operations/BuffOperations.h"

#include <fmt/format.h>

namespace tolvaris {

void ApplyBuffSkill::Apply() {
    // Looked up before the loop, so bad skill data throws before any target has changed.
    const auto blueprint = FindBuffBlueprint();
    const int knockback = Logic().knockback;
    buffOutcome.reserve(Targets().size());
    for (CombatUnit* target : Targets()) {
        const AttackDetails details = GetAttackDetailsForTarget(*target);
        if (HasAny(details, AttackDetails::Missed | AttackDetails::Dodged | AttackDetails::FullyBlocked)) {
            buffOutcome.push_back({.blueprint = blueprint, .attackDetails = details});
            continue;
        }
        // A reference into the child operation: the knock-back lands in the child's own outcome,
        // and the copy below must come after it to carry the same number.
        BuffOutcome& placed = Place(blueprint, *target);
        // Unlike direct damage, this leaves the source's knock-back modifier out.
        if (knockback > 0)
            placed.knockbackApplied = CombatContext::ApplyKnockback(*target, knockback);
        buffOutcome.push_back(placed);
    }
}

BlueprintPtr<CombatBuffBlueprint> ApplyBuffSkill::FindBuffBlueprint() const {
    const CombatSkillLogicBlueprint& logic = Logic();
    if (logic.ids.empty())
        throw CombatDataError(fmt::format("Skill logic {} names no buff", logic.id.value));
    auto blueprint = context->GetCombatBuffBlueprint(logic.ids.front());
    if (!blueprint) {
        throw CombatDataError(
            fmt::format("Skill logic {} names the unknown buff {}", logic.id.value, logic.ids.front()));
    }
    return blueprint;
}

BuffOutcome& ApplyBuffSkill::Place(const BlueprintPtr<CombatBuffBlueprint>& blueprint, CombatUnit& target) {
    // Matches by blueprint id alone, so a buff from another unit is refreshed rather than doubled.
    for (const auto& buff : target.buffs)
        if (buff->config.blueprint->id == blueprint->id)
            return Perform<ReapplyBuff>(buff).outcome;
    return Perform<ApplyBuff>(blueprint, target, *sourceUnit, *skill, logicIndex).outcome;
}

std::string ApplyBuffSkill::ToString() const {
    std::vector<std::string> names;
    for (const CombatUnit* target : Targets())
        names.push_back(target->config->name);
    return DescribeUse(names);
}

} // namespace tolvaris
