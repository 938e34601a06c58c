#pragma once

#include "domain/Enums.h"
#include "domain/blueprints/BlueprintBase.h"
#include "domain/stats/Stats.h"

#include <string>

namespace tolvaris {

/// One point of a power curve. Multipliers are per mille.
struct PowerCurveBlueprint : BlueprintBase<PowerCurveBlueprint> {
    PowerCurveType type = PowerCurveType::None;
    int key = 0;
    int value = 0;

    void Validate(BlueprintValidationContext& context) const;
};

/// A hero class's stats at one level, before equipment.
struct BaseStatsBlueprint : BlueprintBase<BaseStatsBlueprint> {
    int level = 0;
    HeroClass heroClass = HeroClass::Warrior;
    Stats stats;

    void Validate(BlueprintValidationContext& context) const;
};

/// One level of a progression track.
struct ProgressionBlueprint : BlueprintBase<ProgressionBlueprint> {
    int level = 0;
    /// The progress that leads from this level to the next.
    int amountNeeded = 0;
    ProgressionType type = ProgressionType::Invalid;
    std::vector<Id<ConstraintBlueprint>> startConstraints;
    std::vector<Id<ConstraintBlueprint>> levelUpConstraints;

    void Validate(BlueprintValidationContext& context) const;
};

/// A condition of a progression level; only the server evaluates it.
struct ConstraintBlueprint : BlueprintBase<ConstraintBlueprint> {
    ConstraintType type = ConstraintType::Invalid;
    int amount = 0;
    std::string value;
};

/// One capacity level of an inventory category.
struct InventoryUpgradeBlueprint : BlueprintBase<InventoryUpgradeBlueprint> {
    InventoryCategory category = InventoryCategory::None;
    int level = 0;
    int totalInventorySlots = 0;
    /// The price of the next level; 0 or less when there is none.
    int upgradeGoldCost = 0;
};

/// A fixed amount of progress, as a quest reward.
struct ProgressionRewardBlueprint : BlueprintBase<ProgressionRewardBlueprint> {
    ProgressionType type = ProgressionType::Invalid;
    int amount = 0;
    PowerCurveType curveType = PowerCurveType::None;
};

/// One leaderboard.
struct LeaderboardBlueprint : BlueprintBase<LeaderboardBlueprint> {
    static constexpr Id<LeaderboardBlueprint> ItemLevel{1};
    static constexpr Id<LeaderboardBlueprint> HeroLevel{2};

    std::string name;
    std::string description;
    LeaderboardType type = LeaderboardType::Hero;
    bool active = false;
};

} // namespace tolvaris
