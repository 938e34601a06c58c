#pragma once

#include "domain/Enums.h"

#include <string>
#include <vector>

namespace tolvaris {

class PerformSkill;
class SkillCombatOperationBase;

/// Consecutive steps of a skill that take effect together.
struct SkillLogicGroup {
    /// Empty when the group goes on under the animation before it.
    std::string animation;
    std::vector<const SkillCombatOperationBase*> operations;
    SkillLogicGroupExecution execution = SkillLogicGroupExecution::WithTriggerSignal;
    /// The effect signal that a `WithTriggerSignal` group waits for, counted from the start of its animation.
    int triggerIndex = 0;
    /// It has started to take effect, or was skipped.
    bool triggered = false;
};

std::vector<SkillLogicGroup> CollectSkillLogicGroups(const PerformSkill& performSkill);

} // namespace tolvaris
