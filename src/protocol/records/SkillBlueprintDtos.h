/*
 * Holds the wire records of combat skills, the logic steps behind them, buffs and the skills that
 * hero classes unlock, as plain structs without methods. A hero skill points at a combat skill by
 * id, and that skill points at a list of logic records, so following one unlock to its effects
 * takes two lookups.
 */
#pragma once

#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/Id.h"
#include "protocol/Nullable.h"
#include "protocol/records/StatsDtos.h"

#include <cstdint>
#include <string>

namespace tolvaris {

// Each record mirrors the blueprint of the same name, which explains its members.

struct CombatSkillBlueprintDto {
    std::string name;
    std::string view;
    std::int32_t sliceCount = 0;
    std::int32_t cooldown = 0;
    std::int32_t resourceCost = 0;
    WireList<Id<CombatSkillLogicBlueprint>> logicBlueprintIds;
    std::string description;
    std::int64_t version = 0;
    Id<CombatSkillBlueprint> id;
    // Starts false, so a skill built from defaults stays disabled until the flag is set.
    bool enabled = false;
};

struct CombatSkillLogicBlueprintDto {
    SkillLogic logic{};
    TargetingLogic targeting{};
    SkillScalingType scalingType{};
    WireList<std::int32_t> power;
    WireList<std::int64_t> ids;
    std::string animation;
    std::string effect;
    bool startGroup = false;
    SkillLogicGroupExecution groupExecution{};
    std::int32_t critCoefficient = 0;
    std::int32_t missCoefficient = 0;
    std::int32_t dodgeCoefficient = 0;
    std::int32_t blockCoefficient = 0;
    std::int32_t knockback = 0;
    std::int64_t version = 0;
    Id<CombatSkillLogicBlueprint> id;
};

struct CombatBuffBlueprintDto {
    std::string name;
    std::string view;
    CombatBuffType type{};
    BuffLogicType logic{};
    SkillScalingType scalingType{};
    std::int32_t duration = 0;
    WireList<std::int32_t> power;
    std::string description;
    // Nullable, which keeps a buff without modifiers apart from one whose modifiers are all 0.
    Nullable<CombatModifierStatsDto> modifier;
    std::int64_t version = 0;
    Id<CombatBuffBlueprint> id;
};

struct HeroSkillBlueprintDto {
    HeroClass heroClass{};
    std::int32_t unlockLevel = 0;
    Id<CombatSkillBlueprint> skillId;
    std::int64_t version = 0;
    Id<HeroSkillBlueprint> id;
    Id<CombatSkillBlueprint> baseSkillId;
    std::int32_t level = 0;
    // Ids and amounts stand in separate lists, here and for the stack items below, and the struct
    // does not tie their lengths together.
    WireList<Id<CurrencyBlueprint>> upgradeCurrencyCostIds;
    WireList<std::int32_t> upgradeCurrencyCostAmount;
    WireList<Id<StackItemBlueprint>> upgradeStackItemCostIds;
    WireList<std::int32_t> upgradeStackItemCostAmount;
};

} // namespace tolvaris
