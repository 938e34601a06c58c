/*
 * Looks up a skill's record and then the records of its logic steps, keeping the order in which
 * the skill lists them.
 */
#include "combat/CombatUnitConfig.h"

#include "domain/Blueprints.h"

namespace tolvaris {

CombatSkillConfig CombatSkillConfig::Create(const IBlueprintProvider& blueprintProvider, Id<CombatSkillBlueprint> id) {
    CombatSkillConfig skill;
    skill.blueprint = blueprintProvider.Get(id);
    for (const auto logicId : skill.blueprint->logicBlueprintIds)
        skill.logics.push_back(blueprintProvider.Get(logicId));
    return skill;
}

} // namespace tolvaris
