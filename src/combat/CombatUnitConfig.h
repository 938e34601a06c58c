#pragma once

#include "domain/Forward.h"
#include "domain/blueprints/SkillBlueprints.h"
#include "domain/player/PlayerRecords.h"
#include "domain/stats/CombatModifierStats.h"
#include "domain/stats/Stats.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolvaris {

/// The side of a unit. Heroes, and the local side of a duel, are `TeamOne`.
enum class CombatTeam : int { None = 0, TeamOne = 1, TeamTwo = 2 };
BOOST_DESCRIBE_ENUM(CombatTeam, None, TeamOne, TeamTwo)

/// How a unit picks the skill of each turn: mobs in sequence, heroes by wheel.
enum class CombatSkillSelectionType : int { Sequence = 0, Random = 1, Wheel = 2 };
BOOST_DESCRIBE_ENUM(CombatSkillSelectionType, Sequence, Random, Wheel)

/// A skill record together with the records of its logic steps, in execution order.
struct CombatSkillConfig {
    BlueprintPtr<CombatSkillBlueprint> blueprint;
    BlueprintList<CombatSkillLogicBlueprint> logics;

    /// An id without a record gives a skill that does nothing.
    static CombatSkillConfig Create(const IBlueprintProvider& blueprintProvider, Id<CombatSkillBlueprint> id);
};

/// Everything about one fighter that is fixed before the fight starts.
struct CombatUnitConfig {
    /// The `startingHealth` of a unit that starts unhurt.
    static constexpr int fullHealth = -1;

    std::string name;
    std::string view;             ///< "hero", or the mob's visual key.
    std::int64_t viewDetails = 0; ///< The hero's id, or the seed that chooses a mob's look.
    Stats stats;
    CombatTeam team = CombatTeam::None;
    int level = 0;
    int slot = 0; ///< Place within its side, from 0.
    int wave = 0;
    int skillWheelSize = 0;
    bool spawnedUnit = false;
    Id<EnemyEncounterBlueprint> enemyEncounterBlueprintId;
    std::int64_t heroId = 0;
    std::optional<HeroPublicProfile> heroProfile;
    CombatSkillSelectionType skillSelectionType = CombatSkillSelectionType::Sequence;
    std::vector<CombatSkillConfig> skills;
    CombatSkillConfig defaultSkill;
    int startingHealth = 0;
    CombatModifierStats baseModifier;
    Id<WorldObjectInstanceBlueprint> worldObjectInstanceId;
};

} // namespace tolvaris
