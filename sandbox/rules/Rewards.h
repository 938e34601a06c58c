#pragma once

#include "domain/rewards/AppliedReward.h"
#include "domain/rewards/RewardCollection.h"
#include "sandbox/Realm.h"

// What every kind of gain and payment has in common.

namespace tolvaris::sandbox {

/// The amount now, with regeneration.
int AmountOf(const Realm& realm, const HeroRecord& hero, Id<CurrencyBlueprint> currency);

/// Adds to a currency, or refuses to take more than there is. A unit that has partly regenerated is not lost.
WalletCurrencyState ChangeCurrency(const Realm& realm, HeroRecord& hero, Id<CurrencyBlueprint> currency,
                                   std::int64_t change);

/// A price in currencies and goods; each list of ids is parallel to its list of amounts.
struct Price {
    std::vector<Id<CurrencyBlueprint>> currencies;
    std::vector<int> currencyAmounts;
    std::vector<Id<StackItemBlueprint>> goods;
    std::vector<int> goodsAmounts;
};

/// Refuses a price that the hero cannot pay.
AppliedReward Charge(const Realm& realm, HeroRecord& hero, const Price& price);

/// Gives the hero what fits, and adds the changes to those of `applied`.
AppliedReward Grant(const Realm& realm, HeroRecord& hero, const RewardCollection& reward, AppliedReward applied = {});

/// The track that holds the capacity level of equipment or of resources.
ProgressionType CapacityTrackOf(InventoryCategory category);

} // namespace tolvaris::sandbox
