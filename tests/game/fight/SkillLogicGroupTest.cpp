/*
 * Checks how the steps of a skill are gathered into groups and which animation signal each group
 * waits for. A helper builds a real skill operation from short step descriptions, runs the
 * grouping on it and turns each group into a line of text, so that a test can compare whole lists
 * at once.
 */
#include "game/fight/view/SkillLogicGroup.h"

#include "combat/CombatUnit.h"
#include "combat/Operations.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

using enum SkillLogicGroupExecution;
using testing::ElementsAre;

struct Step {
    std::string animation;
    bool startGroup;
    SkillLogicGroupExecution execution;
};

/// Each group as "animation, signal number, number of steps".
std::vector<std::string> GroupsOf(const std::vector<Step>& steps) {
    const auto config = std::make_shared<CombatSkillConfig>();
    CombatUnit unit;
    CombatSkill skill = CombatSkill::CreateFromConfig(config);
    PerformSkill use(unit, skill);
    for (const Step& step : steps) {
        const auto logic = std::make_shared<CombatSkillLogicBlueprint>();
        logic->animation = step.animation;
        logic->startGroup = step.startGroup;
        logic->groupExecution = step.execution;
        // The size is read before the logic is appended, so it equals the index that logic is
        // about to get: 0 for the first step.
        auto operation = std::make_unique<DirectDamageSkill>(unit, use.targetStack, skill, config->logics.size(),
                                                             std::vector<TargetAttackDetails>());
        config->logics.push_back(logic);
        // The raw pointer has to be taken before the move below; children then owns the operation
        // and keeps it alive.
        use.skillOperations.push_back(operation.get());
        use.children.push_back(std::move(operation));
    }

    std::vector<std::string> groups;
    for (const SkillLogicGroup& group : CollectSkillLogicGroups(use))
        groups.push_back(fmt::format("{}, {}, {}", group.animation, group.triggerIndex, group.operations.size()));
    return groups;
}

TEST(SkillLogicGroups, CountSignalsFromTheStartOfEachAnimation) {
    // Signals run 0, 1 within "Attack", and the third group shares signal 1 with the one before
    // it. "Cast" follows its predecessor without a signal, hence -1, and restarts the count, so
    // the last group gets 0.
    EXPECT_THAT(GroupsOf({{"Attack", true, WithTriggerSignal},
                          {"", true, WithTriggerSignal},
                          {"", true, WithPreviousGroup},
                          {"Cast", true, AfterPreviousGroup},
                          {"", true, WithTriggerSignal}}),
                ElementsAre("Attack, 0, 1", ", 1, 1", ", 1, 1", "Cast, -1, 1", ", 0, 1"));
}

TEST(SkillLogicGroups, OnlyTheFirstStepStartsOneUnasked) {
    // The first step opens a group although startGroup is false, and gets signal 0 despite
    // AfterPreviousGroup. The second joins it, so its own animation "Cast" does not appear.
    EXPECT_THAT(GroupsOf({{"Attack", false, AfterPreviousGroup}, {"Cast", false, WithTriggerSignal}}),
                ElementsAre("Attack, 0, 2"));
}

} // namespace
} // namespace tolvaris
