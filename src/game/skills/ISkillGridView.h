#pragma once

#include "core/Event.h"
#include "domain/Forward.h"

namespace tolvaris {

struct CombatUnit;

class ISkillGridView : public virtual RefCounted {
public:
    /// With the fighter that is shown, or null before there is one.
    Event<BlueprintPtr<CombatSkillBlueprint>, const CombatUnit*> holdStarted;
    Event<> holdEnded;

    /// Lights up every shown icon of that skill.
    virtual void TriggerSkill(Id<CombatSkillBlueprint> skillId) = 0;
};

} // namespace tolvaris
