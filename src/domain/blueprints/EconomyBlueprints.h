#pragma once

#include "domain/Enums.h"
#include "domain/blueprints/BlueprintBase.h"

#include <string>

namespace tolvaris {

/// One currency.
struct CurrencyBlueprint : BlueprintBase<CurrencyBlueprint> {
    static constexpr Id<CurrencyBlueprint> Gold{1};
    static constexpr Id<CurrencyBlueprint> Gems{2};
    static constexpr Id<CurrencyBlueprint> Energy{3};
    /// The hero's health between fights.
    static constexpr Id<CurrencyBlueprint> Health{4};
    static constexpr Id<CurrencyBlueprint> QuickIdle{5};

    std::string key;
    std::string name;
    /// Where regeneration stops.
    int maxAmount = 0;
    /// Milliseconds per regenerated unit; 0 for none.
    int replenishRate = 0;
    bool useLog = false;
};

/// A fixed amount of a currency, as a quest reward.
struct CurrencyRewardBlueprint : BlueprintBase<CurrencyRewardBlueprint> {
    Id<CurrencyBlueprint> currencyType;
    int amount = 0;
    PowerCurveType curveType = PowerCurveType::None;
};

/// A vendor and its trades, in display order.
struct VendorBlueprint : BlueprintBase<VendorBlueprint> {
    std::string message;
    std::vector<Id<TradeEntryBlueprint>> products;
};

/// One trade. Each id list is parallel to its amount list; only the pairs that both hold count.
struct TradeEntryBlueprint : BlueprintBase<TradeEntryBlueprint> {
    std::vector<Id<CurrencyBlueprint>> currencyCostIds;
    std::vector<int> currencyCostAmount;
    std::vector<Id<StackItemBlueprint>> stackItemCostIds;
    std::vector<int> stackItemCostAmount;
    std::vector<Id<CurrencyBlueprint>> currencyGainIds;
    std::vector<int> currencyGainAmount;
    std::vector<Id<StackItemBlueprint>> stackItemGainIds;
    std::vector<int> stackItemGainAmount;
    std::vector<Id<ItemBlueprint>> itemGainIds;
    /// The required level of the generated items gained.
    int level = 0;

    void Validate(BlueprintValidationContext& context) const;
};

} // namespace tolvaris
