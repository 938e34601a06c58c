/*
 * Describes a setting as a text key with three lists of different types, and names the known keys
 * as constants. A reader picks the accessor for the type it expects and passes an index and a
 * fallback, so a setting may leave out entries without causing an error.
 */
#pragma once

#include "domain/blueprints/BlueprintBase.h"

#include <string>
#include <string_view>

namespace tolvaris {

/// One tunable setting. Each reader brings its own default for a missing entry.
struct ConfigBlueprint : BlueprintBase<ConfigBlueprint> {
    // These views point at string literals, so they stay valid for the whole run. Their text has
    // to equal the `key` in the game data exactly, including case.
    static constexpr std::string_view Budget_HealthPerPoint = "budget.health_per_point";
    static constexpr std::string_view Budget_AttackPerPoint = "budget.attack_per_point";
    static constexpr std::string_view Budget_DefensePerPoint = "budget.defense_per_point";
    static constexpr std::string_view Budget_StatPerPoint = "budget.stat_per_point";
    static constexpr std::string_view Budget_CritDmgPerPoint = "budget.crit_dmg_per_point";
    static constexpr std::string_view Budget_PowerPerPoint = "budget.power_per_point";
    static constexpr std::string_view Loot_XpLevelScale = "loot.xp_level_scale";
    static constexpr std::string_view Loot_XpPerEncounterLevel = "loot.xp_per_encounter_level";
    /// A prefix: the hero class follows it.
    static constexpr std::string_view Hero_StarterItems_HeroClass = "hero.starter_items.";
    static constexpr std::string_view Hero_StarterQuests = "hero.starter_quests";
    static constexpr std::string_view Hero_StartPosition = "hero.start_position";
    static constexpr std::string_view Idle_QuickHoursPerFree = "idle.quick_hours_per_free";
    static constexpr std::string_view Idle_QuickHoursPerHc = "idle.quick_hours_per_hc";
    static constexpr std::string_view Idle_QuickHcCost = "idle.quick_hc_cost";

    std::string key;
    // The three lists are indexed independently and may differ in length; an entry in one says
    // nothing about the others.
    std::vector<int> values;
    std::vector<std::string> strings;
    std::vector<std::int64_t> ids;

    // The default applies only when the index is missing. A stored 0 or empty string counts as
    // present and is returned.
    int GetValue(int index, int defaultValue) const;
    std::string GetString(int index, std::string_view defaultValue) const;
    std::int64_t GetId(int index, std::int64_t defaultValue) const;

    void Validate(BlueprintValidationContext& context) const;
};

} // namespace tolvaris
