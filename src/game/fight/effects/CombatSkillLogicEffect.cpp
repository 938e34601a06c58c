/*
 * Picks a skill step's look by effect name and returns a copy, so callers cannot alter the
 * collection's entry.
 */
#include "game/fight/effects/CombatSkillLogicEffect.h"

#include "domain/Blueprints.h"

namespace tolvaris {

CombatSkillLogicEffect CombatSkillLogicEffectCollection::GetForLogic(const CombatSkillLogicBlueprint& logic) const {
    if (const auto named = logic.effect.empty() ? nullptr : GetTyped(logic.effect))
        return *named;
    return items.empty() ? CombatSkillLogicEffect{} : *items.front();
}

} // namespace tolvaris
