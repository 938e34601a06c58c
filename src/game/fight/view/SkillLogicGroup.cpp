/*
 * Cuts a skill's steps into groups, in order, and numbers the signals they wait for; the first
 * step opens a group even without startGroup.
 */
#include "game/fight/view/SkillLogicGroup.h"

#include "combat/operations/PerformSkill.h"

namespace tolvaris {

std::vector<SkillLogicGroup> CollectSkillLogicGroups(const PerformSkill& performSkill) {
    std::vector<SkillLogicGroup> groups;
    int triggerIndex = -1;
    for (const SkillCombatOperationBase* const step : performSkill.skillOperations) {
        const CombatSkillLogicBlueprint& logic = step->Logic();
        if (groups.empty() || logic.startGroup) {
            if (!logic.animation.empty())
                triggerIndex = -1;
            // Under one animation, signal, signal, AfterPreviousGroup, signal gives 0, 1, 1, 2; a
            // new animation starts over.
            if (groups.empty() || logic.groupExecution == SkillLogicGroupExecution::WithTriggerSignal)
                ++triggerIndex;
            groups.push_back({logic.animation, {}, logic.groupExecution, triggerIndex});
        }
        groups.back().operations.push_back(step);
    }
    return groups;
}

} // namespace tolvaris
