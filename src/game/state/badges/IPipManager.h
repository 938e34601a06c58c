#pragma once

#include "core/Guid.h"
#include "core/ReactiveProperty.h"
#include "domain/Id.h"

#include <vector>

namespace tolvaris {

struct CombatSkillBlueprint;

/// Remembers, across runs, what the player has not looked at yet. Its flags notify only when they change.
class IPipManager {
public:
    virtual ~IPipManager() = default;

    virtual void AddItem(Guid guid) = 0;
    virtual void ClearItems() = 0;
    virtual void AddSkill(Id<CombatSkillBlueprint> skillId) = 0;
    virtual void ClearSkill(Id<CombatSkillBlueprint> skillId) = 0;
    virtual const std::vector<Guid>& GetItems() const = 0;
    virtual const std::vector<std::int64_t>& GetSkills() const = 0;
    virtual void SetDiscordRewardAvailable(bool status) = 0;

    /// The Discord reward waits.
    virtual const ReactiveProperty<bool>& HubScreen() const = 0;
    /// There is a new item or skill.
    virtual const ReactiveProperty<bool>& HeroScreen() const = 0;
    /// There is a new skill.
    virtual const ReactiveProperty<bool>& SkillScreen() const = 0;
};

} // namespace tolvaris
