/*
 * Builds a fighter from its configuration and adds up its modifiers during the fight.
 * CreateFromConfig works in a fixed order: shared config, starting state, skills, default skill,
 * wheel. The wheel holds raw pointers to the unit's skills, so it must come last, and `skills`
 * must not grow afterwards.
 */
#include "combat/CombatUnit.h"

#include "combat/CombatDataError.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

/// Far beyond any wheel that can be drawn; stops a corrupt count from exhausting memory.
constexpr int maxWheelSlices = 1 << 20;

void AddSlice(CombatUnit& unit, CombatSkill& skill) {
    const auto id = static_cast<int>(unit.wheel.size());
    if (id == maxWheelSlices)
        throw CombatDataError(fmt::format("The wheel of {} has more than {} slices", unit.config->name, id));
    unit.wheel.push_back({id, &skill});
}

// The pointer to the skill's config shares ownership of the whole unit config, so `config` must be
// a part of `owner`; it then stays valid for as long as the skill holds it.
CombatSkill CreateSkill(const std::shared_ptr<const CombatUnitConfig>& owner, const CombatSkillConfig& config) {
    if (!config.blueprint)
        throw CombatDataError(fmt::format("A skill of {} has no record", owner->name));
    return CombatSkill::CreateFromConfig({owner, &config});
}

} // namespace

CombatUnitState CombatUnitState::CreateFromConfig(const CombatUnitConfig& config) {
    CombatUnitState state;
    // Only -1 stands for full health; 0 is kept as it is, and such a unit starts dead.
    state.health = config.startingHealth == CombatUnitConfig::fullHealth ? config.stats.health : config.startingHealth;
    state.initiative = fullInitiative;
    state.skillWheelSize = config.skillWheelSize;
    state.evaluatedStats = config.stats;
    return state;
}

CombatUnit CombatUnit::CreateFromConfig(std::int64_t id, CombatUnitConfig config) {
    CombatUnit unit;
    unit.id = id;
    unit.config = std::make_shared<const CombatUnitConfig>(std::move(config));
    unit.state = CombatUnitState::CreateFromConfig(*unit.config);
    for (const auto& skill : unit.config->skills)
        unit.skills.push_back(CreateSkill(unit.config, skill));
    unit.defaultSkill = std::make_unique<CombatSkill>(CreateSkill(unit.config, unit.config->defaultSkill));
    FillWheelSlices(unit);
    return unit;
}

void CombatUnit::FillWheelSlices(CombatUnit& unit) {
    for (auto& skill : unit.skills)
        for (int i = 0; i < skill.config->blueprint->sliceCount; ++i)
            AddSlice(unit, skill);
    // With slice counts 2 and 1 and a wheel size of 5, the skills take ids 0 to 2 and the default
    // skill takes 3 and 4.
    while (std::ssize(unit.wheel) < unit.state.skillWheelSize)
        AddSlice(unit, *unit.defaultSkill);
}

CombatModifierStats CombatUnit::GetModifierStats() const {
    CombatModifierStats sum = config->baseModifier;
    for (const auto& buff : buffs)
        if (buff->state.isApplied)
            sum = sum.Add(buff->config.blueprint->modifier);
    return sum;
}

CombatUnitSnapshot CombatUnit::CreateSnapshot() const {
    return {id, config, state, skills, wheel};
}

} // namespace tolvaris
