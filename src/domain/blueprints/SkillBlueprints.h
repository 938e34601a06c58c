#pragma once

#include "domain/Enums.h"
#include "domain/blueprints/BlueprintBase.h"
#include "domain/stats/CombatModifierStats.h"

#include <string>

namespace tolvaris {

/// Something a unit can do in a fight: an ordered list of logic steps.
struct CombatSkillBlueprint : BlueprintBase<CombatSkillBlueprint> {
    /// Every unit's default skill, which also fills the free slices of a wheel.
    static constexpr Id<CombatSkillBlueprint> AutoAttackId{1};
    static constexpr Id<CombatSkillBlueprint> HeavyStrikeId{2};
    static constexpr Id<CombatSkillBlueprint> SwiftStrikeId{3};

    std::string name;
    /// Key of the skill's icon and wheel slice look.
    std::string view;
    int sliceCount = 0;
    /// In turns of the unit that used it.
    int cooldown = 0;
    int resourceCost = 0;
    std::vector<Id<CombatSkillLogicBlueprint>> logicBlueprintIds;
    std::string description;
    bool enabled = false;

    void Validate(BlueprintValidationContext& context) const;
};

/// One step of a skill.
struct CombatSkillLogicBlueprint : BlueprintBase<CombatSkillLogicBlueprint> {
    SkillLogic logic = SkillLogic::Invalid;
    TargetingLogic targeting = TargetingLogic::Invalid;
    SkillScalingType scalingType = SkillScalingType::Default;
    /// Power damage: the damage, or its inclusive bounds. Weapon damage: the per-mille share of a hit. A buff: its
    /// strength.
    std::vector<int> power;
    /// The first is the buff that an `ApplyBuff` step applies.
    std::vector<std::int64_t> ids;
    std::string animation;
    std::string effect;
    /// Starts a group of steps, which share one roll for hit, miss and so on against each target.
    bool startGroup = false;
    SkillLogicGroupExecution groupExecution = SkillLogicGroupExecution::WithTriggerSignal;
    /// The per-mille shares of the units' chances that apply to this step.
    int critCoefficient = 0;
    int missCoefficient = 0;
    int dodgeCoefficient = 0;
    int blockCoefficient = 0;
    int knockback = 0;
};

/// A lasting effect on a unit.
struct CombatBuffBlueprint : BlueprintBase<CombatBuffBlueprint> {
    std::string name;
    std::string view;
    CombatBuffType type = CombatBuffType::Positive;
    BuffLogicType logic = BuffLogicType::SimpleDamageOverTime;
    SkillScalingType scalingType = SkillScalingType::Default;
    /// In turns; -1 never expires.
    int duration = 0;
    std::vector<int> power;
    std::string description;
    CombatModifierStats modifier;
};

/// One level of a skill that a hero class can learn. The cost lists are parallel in pairs.
struct HeroSkillBlueprint : BlueprintBase<HeroSkillBlueprint> {
    HeroClass heroClass = HeroClass::Warrior;
    int unlockLevel = 0;
    Id<CombatSkillBlueprint> skillId;
    /// The family: entries that share it are levels of one skill.
    Id<CombatSkillBlueprint> baseSkillId;
    int level = 0;
    std::vector<Id<CurrencyBlueprint>> upgradeCurrencyCostIds;
    std::vector<int> upgradeCurrencyCostAmount;
    std::vector<Id<StackItemBlueprint>> upgradeStackItemCostIds;
    std::vector<int> upgradeStackItemCostAmount;

    void Validate(BlueprintValidationContext& context) const;
};

} // namespace tolvaris
