#pragma once

#include "combat/CombatUnitConfig.h"

#include <cstdint>
#include <memory>

namespace tolvaris {

struct CombatSkillState {
    int cooldownTimer = 0; ///< Turns before the skill may be used again.
};

/// One skill of one unit in a running fight. Skills are told apart by address: a unit may have a skill twice.
struct CombatSkill {
    std::shared_ptr<const CombatSkillConfig> config;
    CombatSkillState state;

    static CombatSkill CreateFromConfig(std::shared_ptr<const CombatSkillConfig> config) {
        return {std::move(config), {}};
    }

    bool IsOnCooldown() const { return state.cooldownTimer > 0; }
};

struct CombatWheelSlice {
    int id = 0;                   ///< Position on the wheel, from 0.
    CombatSkill* skill = nullptr; ///< The unit's own skill.
};

} // namespace tolvaris
