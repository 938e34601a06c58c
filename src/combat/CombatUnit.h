#pragma once

#include "combat/CombatSkill.h"
#include "combat/CombatUnitConfig.h"
#include "combat/buffs/CombatBuff.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tolvaris {

/// What changes about a unit during a fight. Copy it to keep the values of one moment.
struct CombatUnitState {
    /// The initiative of a unit that has just acted.
    static constexpr int fullInitiative = 1'000'000;

    int health = 0;
    int initiative = 0; ///< Counts down; the unit acts at 0.
    int skillWheelSize = 0;
    int turn = 0;         ///< Turns the unit has had.
    int playedTurns = 0;  ///< Turns in which it used a skill.
    Stats evaluatedStats; ///< What every roll and rating reads.

    static CombatUnitState CreateFromConfig(const CombatUnitConfig& config);

    void ResetInitiative() { initiative = fullInitiative; }
};

/// A unit at one moment, without its buffs. The wheel still points at the live unit's skills.
struct CombatUnitSnapshot {
    std::int64_t id = 0;
    std::shared_ptr<const CombatUnitConfig> config;
    CombatUnitState state;
    std::vector<CombatSkill> skills;
    std::vector<CombatWheelSlice> wheel;
};

/// One fighter of a running fight. Its skills keep their addresses for as long as it lives.
struct CombatUnit {
    std::int64_t id = 0; ///< 1 + its index in the setup.
    std::shared_ptr<const CombatUnitConfig> config;
    CombatUnitState state;
    std::vector<CombatSkill> skills;
    std::unique_ptr<CombatSkill> defaultSkill; ///< Not among `skills`, so its cooldown never runs down.
    std::vector<CombatWheelSlice> wheel;
    std::vector<std::shared_ptr<CombatBuff>> buffs; ///< In order of application, at most one per record.

    static CombatUnit CreateFromConfig(std::int64_t id, CombatUnitConfig config);
    /// Gives each skill its slices, then pads with the default skill. The wheel is never cut to its size.
    static void FillWheelSlices(CombatUnit& unit);
    static const Stats& GetEvaluatedStats(const CombatUnit& unit) { return unit.config->stats; }

    bool IsAlive() const { return state.health > 0; }
    bool IsEnemyOf(const CombatUnit& other) const { return config->team != other.config->team; }
    /// The base modifier plus that of every applied buff.
    CombatModifierStats GetModifierStats() const;
    CombatUnitSnapshot CreateSnapshot() const;
};

} // namespace tolvaris
