/*
 * Carries the game data for growth, currencies, rewards, trade and settings as plain values
 * without behaviour. References to other records are typed ids, while curves and progressions are
 * also named by an enum. Numbers start at 0 and enums at the value 0, but lists and nested records
 * start as null, so code must tell null from empty.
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

struct PowerCurveBlueprintDto {
    PowerCurveType type{};
    std::int32_t key = 0;
    std::int32_t value = 0;
    std::int64_t version = 0;
    Id<PowerCurveBlueprint> id;
};

struct BaseStatsBlueprintDto {
    Id<BaseStatsBlueprint> id;
    std::int64_t version = 0;
    HeroClass heroClass{};
    std::int32_t level = 0;
    // Null until set, unlike the numbers above, so check it before use.
    Nullable<StatsDto> stats;
};

struct ProgressionBlueprintDto {
    std::int32_t level = 0;
    std::int32_t amountNeeded = 0;
    ProgressionType type{};
    // Null by default, as there is no `std::in_place`; the ids refer to `ConstraintBlueprintDto`
    // records.
    WireList<Id<ConstraintBlueprint>> startConstraints;
    WireList<Id<ConstraintBlueprint>> levelUpConstraints;
    std::int64_t version = 0;
    Id<ProgressionBlueprint> id;
};

struct ConstraintBlueprintDto {
    ConstraintType type{};
    std::int32_t amount = 0;
    std::string value;
    std::int64_t version = 0;
    Id<ConstraintBlueprint> id;
};

struct InventoryUpgradeBlueprintDto {
    InventoryCategory category{};
    std::int32_t level = 0;
    std::int32_t totalInventorySlots = 0;
    std::int32_t upgradeGoldCost = 0;
    std::int64_t version = 0;
    Id<InventoryUpgradeBlueprint> id;
};

struct CurrencyBlueprintDto {
    std::string key;
    std::string name;
    std::int32_t maxAmount = 0;
    std::int32_t replenishRate = 0;
    bool useLog = false;
    std::int64_t version = 0;
    Id<CurrencyBlueprint> id;
};

struct CurrencyRewardBlueprintDto {
    // Holds the id of a currency record, not an enum value, unlike `type` in
    // `ProgressionRewardBlueprintDto`.
    Id<CurrencyBlueprint> currencyType;
    std::int32_t amount = 0;
    // Names a curve by its type, the same enum as `PowerCurveBlueprintDto::type`, and not by a
    // record id.
    PowerCurveType curveType{};
    std::int64_t version = 0;
    Id<CurrencyRewardBlueprint> id;
};

struct ProgressionRewardBlueprintDto {
    ProgressionType type{};
    std::int32_t amount = 0;
    PowerCurveType curveType{};
    std::int64_t version = 0;
    Id<ProgressionRewardBlueprint> id;
};

struct LeaderboardBlueprintDto {
    std::string name;
    std::string description;
    LeaderboardType type{};
    std::int64_t version = 0;
    Id<LeaderboardBlueprint> id;
    bool active = false;
};

struct VendorBlueprintDto {
    std::string message;
    WireList<Id<TradeEntryBlueprint>> products;
    std::int64_t version = 0;
    Id<VendorBlueprint> id;
};

struct TradeEntryBlueprintDto {
    WireList<Id<CurrencyBlueprint>> currencyCostIds;
    // Amounts travel apart from their ids, so the record itself does not tie the two lengths
    // together; check both lists before indexing them side by side.
    WireList<std::int32_t> currencyCostAmount;
    WireList<Id<StackItemBlueprint>> stackItemCostIds;
    WireList<std::int32_t> stackItemCostAmount;
    WireList<Id<CurrencyBlueprint>> currencyGainIds;
    WireList<std::int32_t> currencyGainAmount;
    WireList<Id<StackItemBlueprint>> stackItemGainIds;
    WireList<std::int32_t> stackItemGainAmount;
    // The one list of ids here that has no list of amounts beside it.
    WireList<Id<ItemBlueprint>> itemGainIds;
    std::int32_t level = 0;
    std::int64_t version = 0;
    Id<TradeEntryBlueprint> id;
};

struct ConfigBlueprintDto {
    std::string key;
    WireList<std::int32_t> values;
    WireList<std::string> strings;
    WireList<std::int64_t> ids;
    std::int64_t version = 0;
    Id<ConfigBlueprint> id;
};

} // namespace tolvaris
